/*
 * Registers a pooled ring that fades from opaque to nothing while it grows from 0.6 to 1.5 times
 * its size, then returns a template that spawns from that pool under the parent it is given.
 */
#include "scenes/theme/Glint.h"

#include "devtools/DelayedDespawn.h"
#include "platform/scene/Pool.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiTweens.h"

namespace zq::Theme {

namespace {

constexpr float kSeconds = 0.8f;

// Each time the glint is handed out, its swell and fade start again.
class ReplayTweens : public Component {
protected:
    // A pooled object comes back with its tweens already run, so they are replayed here.
    void onEnable() override { Tween::playAll(object()); }
};

} // namespace

Engine::Template glint(const std::string& name, glm::vec4 color, float size) {
    const std::string pool = "uiFx." + name;
    // The first call with a name fixes colour and size; later calls with that name reuse the pool,
    // so another look needs another name.
    if (!Pools::hasTemplate(pool))
        Pools::registerTemplate(pool, [pool, color, size](SceneObject* parent) -> SceneObject& {
            auto& o = Engine::createObject(pool, parent);
            auto& glow = o.addComponent<Sprite>();
            glow.setSprite(SpriteName::kLevelRing);
            glow.setSize({size, size});
            glow.setColor(color);
            glow.setRaycastTarget(false);
            auto& fade = o.addComponent<TweenAlpha>();
            fade.from = 1;
            fade.to = 0;
            fade.setDuration(kSeconds);
            auto& swell = o.addComponent<TweenScale>();
            swell.from = glm::vec3(0.6f);
            swell.to = glm::vec3(1.5f);
            swell.setDuration(kSeconds);
            o.addComponent<ReplayTweens>();
            auto& end = o.addComponent<DelayedDespawn>();
            // As long as both tweens, so it goes once alpha reaches 0.
            end.delay = kSeconds;
            end.poolName = pool;
            return o;
        });
    return [pool](SceneObject* parent) -> SceneObject& { return Pools::spawn(pool, {}, {1, 0, 0, 0}, parent); };
}

} // namespace zq::Theme
