/*
 * Forwards clicks of the object's Button to OnClick through a Ref that is resolved at each click.
 */
#include "shell/ui/NguiClickable.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"

namespace zq {

void NguiClickable::onCreate() {
    Ref<NguiClickable> self(this);
    if (auto* b = object().getComponent<Button>())
        b->clicked().connectForever([self] {
            if (auto* s = self.get()) s->OnClick();
        });
}

} // namespace zq
