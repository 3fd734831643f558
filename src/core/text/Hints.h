#pragma once
// A gameplay hint that fits the player's progress, shown on loading screens.
#include <string>
#include <vector>

#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;

class Hints : public Component {
public:
    // (lowest Core level, highest Core level, hint id), in table order.
    using HintRecord = Triplet<int, int, int>;

    Ref<Label> hintLabel;

    // Parses the stored table once per run.
    static void Init();
    // A random fitting hint's text, or "" when none fits.
    static std::string GetRandomHint(int coreLevel);
    static const std::vector<HintRecord>& hints();
    static void ForgetParsedTable();

    // What the scene's hint label shows.
    const std::string& labelText() const { return labelText_; }

protected:
    void start() override;

private:
    std::string labelText_;
};

} // namespace zq
