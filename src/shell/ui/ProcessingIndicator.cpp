/*
 * Shows or hides the indicator by passing one flag to each direct child.
 */
#include "shell/ui/ProcessingIndicator.h"

#include "platform/scene/SceneObject.h"

namespace zq {

void ProcessingIndicator::setChildrenActive(bool active) {
    for (SceneObject* child : object().children())
        child->setActive(active);
}

} // namespace zq
