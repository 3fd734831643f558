#pragma once
// The entry by which tutorials post their texts as popup messages.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

namespace zq {

class PopupManager : public Component {
public:
    using MessageClickedDelegate = std::function<void()>;

    // In a tutorial scene the shown window closes first; the message is signed by the tutorial's character and
    // stays when clicked.
    static void DisplayTutorialMessage(const std::string& messageContent);
};

} // namespace zq
