#pragma once
// Gives the label on its object the translation of a term, once, when the scene starts.
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class LocalizeUILabel : public Component {
public:
    std::string term;
    std::string prefix;
    std::string suffix;
    bool forceUppercase = false;

protected:
    void start() override;
};

} // namespace zq
