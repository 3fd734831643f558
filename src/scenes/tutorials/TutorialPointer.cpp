/*
 * Builds a pointer from one parent object with two icon children, a ring and an arrow, each driven
 * by its own back-and-forth tween. The ring changes only in scale and the arrow only in local
 * position, so the parent can be moved without disturbing either. It is handed back inactive.
 */
#include "scenes/tutorials/TutorialPointer.h"

#include "platform/scene/Engine.h"
#include "platform/scene/Tween.h"
#include "platform/ui/Label.h"
#include "platform/ui/Widget.h"
#include "scenes/theme/Parts.h"

namespace zq {

using namespace Theme;

namespace {
constexpr float ringSize = 64, arrowSize = 44;
constexpr float arrowLift = 52, arrowBob = 12;
// Beside the spot: past the half of a shop card's buy button.
constexpr float sideLift = 100;
constexpr float pulseSeconds = 0.6f, bobSeconds = 0.45f;
constexpr float pulseScale = 1.25f;
// Half the square root of two, which gives the slanted line unit length.
constexpr float diagonal = 0.70710678f;
// The ring lets the label of the control under it read through.
constexpr float ringAlpha = 0.6f;
} // namespace

float tutorialPointerReach() {
    // 64 * 1.25 / 2 = 40 units, for the usual ring; a ring of another size reaches 0.625 of that
    // size.
    return ringSize * pulseScale / 2;
}

SceneObject& tutorialPointer(SceneObject& parent, const std::string& name, PointerArrow from, PointerFace face,
                             float ring) {
    const float size = ring > 0 ? ring : ringSize;
    SceneObject& o = Engine::createObject(name, &parent);
    o.addComponent<Widget>().setSize({size, size});
    const glm::vec3 ringColor(face == PointerFace::Light ? Palette::kVoid : Palette::kAccentLight);
    Label& circle = icon(o, "Ring", "radio_button_unchecked", size, glm::vec4(ringColor, ringAlpha));
    // On the ring's own object, so that the arrow does not pulse with it.
    auto& pulse = circle.object().addComponent<TweenScale>();
    pulse.from = glm::vec3(1);
    pulse.to = glm::vec3(pulseScale);
    pulse.setDuration(pulseSeconds);
    pulse.setStyle(Tween::Style::PingPong);
    pulse.setEase(Ease::Out);
    const char* glyph = from == PointerArrow::AboveRight ? "south_west"
                        : from == PointerArrow::Right    ? "west"
                                                         : "south";
    Label& arrow = icon(o, "Arrow", glyph, arrowSize, Palette::kAccentLight);
    auto& bob = arrow.object().addComponent<TweenPosition>();
    // Along the arrow's own line, as far from the spot either way.
    const glm::vec3 line = from == PointerArrow::AboveRight ? glm::vec3(diagonal, diagonal, 0)
                           : from == PointerArrow::Right    ? glm::vec3(1, 0, 0)
                                                            : glm::vec3(0, 1, 0);
    const float lift = from == PointerArrow::Right ? sideLift : arrowLift;
    // Above bobs between y = 64 and 52, Right between x = 112 and 100, AboveRight between about
    // (45, 45) and (37, 37).
    bob.from = line * (lift + arrowBob);
    bob.to = line * lift;
    bob.setDuration(bobSeconds);
    bob.setStyle(Tween::Style::PingPong);
    bob.setEase(Ease::Out);
    o.setActive(false);
    return o;
}

} // namespace zq
