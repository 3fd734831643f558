/*
 * Runs looping animations of an object's transform or of a material value. The base class owns the
 * clock: frame() advances actAnimTime and counts loops, applyNow() turns the time into a phase t
 * and a blend weight, and the derived class writes the values in apply(). Init() must have set
 * inited before frames do anything; start() and a play request both call it, whichever comes
 * first. The enabled flag doubles as the playing state, which visibility, a play request and the
 * last loop switch.
 */
#include "devtools/SimpleAnim.h"
#include "devtools/SimpleAnim_ShaderColorAlpha.h"
#include "devtools/SimpleAnim_ShaderColorValue.h"
#include "devtools/SimpleAnim_TextureValue.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "devtools/VisibilityWatcher.h"
#include "platform/core/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

namespace zq {

namespace {

glm::quat fromEuler(glm::vec3 degrees) {
    // The engine's order: z, then x, then y.
    return glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0)) *
           glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
}

// Euler degrees of a rotation in the engine's order (z, then x, then y).
glm::vec3 toEuler(glm::quat q) {
    glm::mat3 m = glm::mat3_cast(q);
    float x = std::asin(std::clamp(-m[2][1], -1.f, 1.f));
    float y, z;
    // Near x = +-90 degrees (from about 89.2) y and z turn about the same axis and cannot be told
    // apart, so y takes the whole turn and z is 0.
    if (std::abs(m[2][1]) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return glm::degrees(glm::vec3(x, y, z));
}

void setUpError(Component& c, const char* message) {
    Log::error("{} ({})", message, c.object().name());
    c.destroy();
}

} // namespace

// --- the loop ---------------------------------------------------------------------------------------------------

void SimpleAnimBase::setUpLoop() {
    if (numLoops < 0) numLoops = 0;
    // loopDuration must not be 0: it is divided by here and used as the fmod divisor.
    loopDurationInv = 1 / loopDuration;
    Reset();
}

bool SimpleAnimBase::hasRenderer() const {
    return object().getComponent<Drawable>() != nullptr;
}

void SimpleAnimBase::Reset() {
    actLoop = 1;
    // An endless loop starts inside its cycle: duration 2 and offset 0.5 give 1.5, half a second
    // before the wrap. A counted one starts at -0.5, so the offset acts as a delay.
    actAnimTime = numLoops <= 0 ? loopDuration - std::fmod(startOffset, loopDuration) : -startOffset;
}

void SimpleAnimBase::PlayAnim() {
    // Tells start(), should it run after this, not to switch the animation off again.
    playAnimAlreadyCalled = true;
    PlayAnimIfPossible(true, blendInDuration);
}

void SimpleAnimBase::PlayAnimIfPossible(bool resetIfNotCurrentlyPlaying, float blendIn) {
    if (enabled()) return;
    Init();
    if (resetIfNotCurrentlyPlaying) {
        // In continuous mode the pose the object has now becomes the rest pose, so the replay goes
        // on from there.
        beforeReset();
        Reset();
    }
    setEnabled(true);
    blendInTime = blendIn;
    actBlendInTime = 0;
    if (blendIn > 0) rememberBlendStart();
}

float SimpleAnimBase::GetRemainingAnimTime() {
    if (!enabled()) return 0;
    if (numLoops <= 0 || dontReturnToIdle) return std::numeric_limits<float>::infinity();
    // Duration 2, three loops, 0.5 s into the first: 1.5 + 2 * 2 = 5.5 s. A start delay is
    // included, since the time is negative then.
    return loopDuration - actAnimTime + loopDuration * static_cast<float>(std::max(0, numLoops - actLoop));
}

void SimpleAnimBase::start() {
    Init();
    if (!inited) return;
    // Shows the first pose even when the animation is switched off just below to wait for a
    // request.
    applyNow();
    if (mode == SimpleAnimRunMode::AnimateWhenVisible)
        VisibilityWatcher::Watch(*this, [this](bool visible) { setEnabled(visible); });
    bool onRequest =
        mode == SimpleAnimRunMode::PlayOnRequest_OneShot || mode == SimpleAnimRunMode::PlayOnRequest_Repeatable;
    if (onRequest && !playAnimAlreadyCalled) setEnabled(false);
}

void SimpleAnimBase::onEnable() {
    if (resetWhenReenabled) Reset();
}

void SimpleAnimBase::applyNow() {
    float t = actAnimTime * loopDurationInv;
    if (reverse) t = 1 - t;
    // -1 tells apply() not to blend; 0 is a real weight and means the remembered start values.
    float blend = -1;
    if (blendInTime > 0 && actBlendInTime < blendInTime) blend = std::clamp(actBlendInTime / blendInTime, 0.f, 1.f);
    apply(t, blend);
}

void SimpleAnimBase::frame() {
    if (!inited) return;
    auto dt = static_cast<float>(Engine::deltaTime());
    actAnimTime += dt;
    if (blendInTime > 0 && actBlendInTime < blendInTime) actBlendInTime += dt;
    bool wrap = wrapsAtEnd() ? actAnimTime >= loopDuration : actAnimTime > loopDuration;
    if (wrap) {
        loopEnded();
        // Keeps the overshoot, so the loops do not drift: 2.03 of 2 goes on at 0.03.
        actAnimTime = std::fmod(actAnimTime, loopDuration);
        ++actLoop;
        if (numLoops > 0 && actLoop > numLoops) {
            // Pinned to the end, so that the final pose is that of t = 1, or 0 in reverse, and not
            // the wrapped one.
            actAnimTime = loopDuration;
            applyNow();
            switch (mode) {
            case SimpleAnimRunMode::PlayOnRequest_Repeatable:
                setEnabled(false);
                Reset();
                break;
            case SimpleAnimRunMode::PlayOnRequest_OneShot:
                destroy();
                break;
            default:
                setEnabled(false);
                break;
            }
            return;
        }
    }
    applyNow();
}

// --- SimpleAnim -------------------------------------------------------------------------------------------------

void SimpleAnim::Init() {
    if (inited) return;
    if (mode == SimpleAnimRunMode::AnimateWhenVisible && !hasRenderer())
        setUpError(*this, "SimpleAnim - can't limit to animateWhenVisible with no Renderer attached");
    if (!translation.applyTransform && !rotation.applyTransform && !scale.applyTransform)
        setUpError(*this, "SimpleAnim - No transformation valid");
    setUpLoop();
    ResetDefaultValuesToCurrent();
    inited = true;
}

void SimpleAnim::ResetDefaultValuesToCurrent() {
    defaultLocalPosition = object().localPosition();
    defaultLocalEulerAngles = toEuler(object().localRotation());
    defaultLocalScale = object().localScale();
}

void SimpleAnim::beforeReset() {
    if (continuousMode) ResetDefaultValuesToCurrent();
}

void SimpleAnim::loopEnded() {
    if (!continuousMode) return;
    // Moves the rest pose by one loop's full change, so the next loop starts where this one ended:
    // +1 per loop gives a base 3 higher after three loops. Scale is multiplied instead.
    float sign = reverse ? -1.f : 1.f;
    if (translation.applyTransform) defaultLocalPosition += sign * translation.at(1);
    if (rotation.applyTransform) defaultLocalEulerAngles += sign * rotation.at(1);
    if (scale.applyTransform)
        defaultLocalScale = reverse ? defaultLocalScale / scale.at(1) : defaultLocalScale * scale.at(1);
}

void SimpleAnim::apply(float t, float blend) {
    SceneObject& o = object();
    glm::vec3 position = translation.applyTransform ? defaultLocalPosition + translation.at(t) : defaultLocalPosition;
    glm::vec3 angles = rotation.applyTransform ? defaultLocalEulerAngles + rotation.at(t) : defaultLocalEulerAngles;
    glm::vec3 size = scale.applyTransform ? defaultLocalScale * scale.at(t) : defaultLocalScale;
    if (blend >= 0) {
        // Every part blends, also those not animated: they return to their rest value.
        o.setLocalPosition(glm::mix(blendInLocalPosition, position, blend));
        // Slerp turns straight from one orientation to the other; mixing Euler angles could swing
        // through unrelated ones.
        o.setLocalRotation(glm::slerp(blendInLocalRotation, fromEuler(angles), blend));
        o.setLocalScale(glm::mix(blendInLocalScale, size, blend));
        return;
    }
    // Parts not animated are left alone here, so other code may move them.
    if (translation.applyTransform) o.setLocalPosition(position);
    if (rotation.applyTransform) o.setLocalRotation(fromEuler(angles));
    if (scale.applyTransform) o.setLocalScale(size);
    temp = position;
}

void SimpleAnim::rememberBlendStart() {
    blendInLocalPosition = object().localPosition();
    blendInLocalRotation = object().localRotation();
    blendInLocalScale = object().localScale();
}

// --- material members -------------------------------------------------------------------------------------------

void SimpleAnimMaterialBase::Init() {
    if (inited) return;
    if (mode == SimpleAnimRunMode::AnimateWhenVisible && !hasRenderer()) {
        setUpError(
            *this,
            (std::string(className()) + " - can't limit to animateWhenVisible with no Renderer attached").c_str());
        // inited stays false, so start() and frame() return early until the component is gone.
        return;
    }
    setUpLoop();
    // A renderer's own copy, so that objects sharing the material are not touched.
    if (targetRenderer)
        targetMaterial = targetRenderer->material(0);
    else if (auto* own = object().getComponent<Drawable>())
        targetMaterial = own->material(0);
    // Without a renderer here or on the object, a material assigned beforehand stays in use.
    if (!targetMaterial) {
        setUpError(*this, (std::string(className()) + " - no material to animate").c_str());
        return;
    }
    valueNameID = 1;
    inited = true;
}

void SimpleAnim_ShaderColorAlpha::apply(float t, float blend) {
    if (!targetMaterial) return;
    float a = aValue(t);
    if (blend >= 0) a = glm::mix(blendInStartValue, a, blend);
    // The color is read anew each time and only its alpha replaced, so changes others make to the
    // rest survive.
    usedColor = targetMaterial->color(valueName);
    usedColor.a = a;
    targetMaterial->setColor(valueName, usedColor);
}

void SimpleAnim_ShaderColorAlpha::rememberBlendStart() {
    if (targetMaterial) blendInStartValue = targetMaterial->color(valueName).a;
}

void SimpleAnim_ShaderColorValue::apply(float t, float blend) {
    if (!targetMaterial) return;
    // Replaces all four channels, unlike the alpha variant.
    glm::vec4 c{rValue(t), gValue(t), bValue(t), aValue(t)};
    if (blend >= 0) c = glm::mix(blendInColor, c, blend);
    usedColor = c;
    targetMaterial->setColor(valueName, c);
}

void SimpleAnim_ShaderColorValue::rememberBlendStart() {
    if (targetMaterial) blendInColor = targetMaterial->color(valueName);
}

void SimpleAnim_TextureValue::apply(float t, float blend) {
    if (!targetMaterial) return;
    float v = value(t);
    if (blend >= 0) v = glm::mix(blendInStartValue, v, blend);
    targetMaterial->setFloat(valueName, v);
}

void SimpleAnim_TextureValue::rememberBlendStart() {
    // Read from the material, so the blend starts at the value it has now, whatever set it.
    if (targetMaterial) blendInStartValue = targetMaterial->floatValue(valueName);
}

} // namespace zq
