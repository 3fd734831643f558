/*
 * Writes the term's translation between prefix and suffix, uppercasing only the translation;
 * without a Label or with an empty translation it logs that and leaves the text as it was.
 */
#include "core/text/LocalizeUILabel.h"

#include "core/text/ML.h"
#include "platform/core/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"

namespace zq {

void LocalizeUILabel::start() {
    Label* label = object().getComponent<Label>();
    if (!label) {
        Log::error("No UILabel to be localized found!");
        return;
    }
    std::string t = ML::Text(term);
    if (t.empty()) {
        Log::info("Invalid localization term [{}]!", term);
        return;
    }
    if (forceUppercase) t = Unicode::toUpper(t);
    label->setText(prefix + t + suffix);
}

} // namespace zq
