/*
 * Evaluates keyframed curves and easing factors. The constructor and addKey keep the keys sorted
 * by time, which the binary search in evaluate relies on. A time outside the keys is first wrapped
 * into their range, then the segment around it is blended from its two values and slopes.
 */
#include "platform/scene/Curve.h"

#include <algorithm>
#include <cmath>

namespace zq {

Curve::Curve(std::vector<Keyframe> keys)
    : keys_(std::move(keys)) {
    // Insertion keeps keys of equal time in their given order.
    for (size_t i = 1; i < keys_.size(); ++i)
        for (size_t j = i; j > 0 && keys_[j].time < keys_[j - 1].time; --j)
            std::swap(keys_[j], keys_[j - 1]);
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    // Two keys at the same time would divide by zero, so they get a flat slope.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::constant(float value) {
    return Curve({{0, value, 0, 0}, {1, value, 0, 0}});
}

Curve Curve::easeInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void Curve::addKey(Keyframe key) {
    auto at =
        std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
    // The search lands after keys of equal time, so a new key follows them.
    keys_.insert(at, key);
}

namespace {

// Maps a time outside [first, last] into it by a wrap mode.
float wrapTime(float t, float first, float last, CurveWrap mode) {
    float length = last - first;
    if (length <= 0 || mode == CurveWrap::Clamp) return std::clamp(t, first, last);
    float u = std::fmod(t - first, length);
    // fmod keeps the sign of its first argument: with keys from 0 to 2, t = -0.5 gives -0.5,
    // lifted to 1.5. Loop reads 1.5; ping-pong is in pass -1, which is odd, and reads 2 - 1.5 =
    // 0.5.
    if (u < 0) u += length;
    if (mode == CurveWrap::Loop) return first + u;
    // Ping-pong: even passes run forward, odd ones backward.
    auto pass = static_cast<long long>(std::floor((t - first) / length));
    return (pass % 2 == 0) ? first + u : last - u;
}

} // namespace

float Curve::evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    float first = keys_.front().time, last = keys_.back().time;
    if (time < first)
        time = wrapTime(time, first, last, pre_);
    else if (time > last)
        time = wrapTime(time, first, last, post_);

    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    if (next == keys_.begin()) return keys_.front().value;
    if (next == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    float s = (time - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor dt. easeInOut(0, 0,
    // 1, 1) at 0.25 gives h01 = 0.15625.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

float ease(Ease kind, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (kind) {
    case Ease::Linear:
        return t;
    case Ease::In:
        return t * t * t;
    case Ease::Out: {
        float u = 1 - t;
        return 1 - u * u * u;
    }
    case Ease::InOut:
        // The second half mirrors the first: 0.25 gives 0.0625 and 0.75 gives 0.9375.
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
    }
    return t;
}

} // namespace zq
