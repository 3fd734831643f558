#pragma once
// Keyframed float curves and easing.
//
// A curve is a list of keys (time, value, in and out slope) joined by cubic Hermite segments. Read before its
// first key or after its last, it follows its wrap modes: hold the end value, repeat, or go back and forth.
#include <vector>

namespace zq {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;  // slope arriving at the key, value per second
    float outTangent = 0; // slope leaving the key
};

enum class CurveWrap { Clamp, Loop, PingPong };

class Curve {
public:
    Curve() = default; // no keys: reads 0 everywhere
    explicit Curve(std::vector<Keyframe> keys);

    // The straight line from (t0, v0) to (t1, v1).
    static Curve linear(float t0, float v0, float t1, float v1);
    static Curve constant(float value);
    // Flat at both ends (smooth start and stop).
    static Curve easeInOut(float t0, float v0, float t1, float v1);

    float evaluate(float time) const;
    float operator()(float time) const { return evaluate(time); }

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Keeps the keys ordered by time.
    void addKey(Keyframe key);
    float firstTime() const { return keys_.empty() ? 0 : keys_.front().time; }
    float lastTime() const { return keys_.empty() ? 0 : keys_.back().time; }

    CurveWrap preWrap() const { return pre_; }
    CurveWrap postWrap() const { return post_; }
    void setPreWrap(CurveWrap w) { pre_ = w; }
    void setPostWrap(CurveWrap w) { post_ = w; }

private:
    std::vector<Keyframe> keys_;
    CurveWrap pre_ = CurveWrap::Clamp;
    CurveWrap post_ = CurveWrap::Clamp;
};

// Easing of a factor 0..1 (values outside are clamped).
enum class Ease { Linear, In, Out, InOut };
float ease(Ease kind, float t);

} // namespace zq
