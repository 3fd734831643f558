/*
 * Looks up sines and cosines by whole degree, works with angles on the circle and converts colours
 * between HSV and RGB. The table readers fill both tables on first use and share one index
 * function. RGBToHSV picks the strongest channel and leaves the arithmetic to its helper.
 */
#include "core/util/MyMath.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace zq::MyMath {

namespace {
constexpr float degToRad = 0.017453292f;
constexpr float radToDeg = 57.29578f;
std::optional<std::array<float, goniomPeriod>> sinLUT, cosLUT;

// Cuts the fraction toward zero, then wraps into 0 to 359: 725 gives 5, and -90.5 gives -90 and
// then 270. Infinity and NaN have no int value, so they use entry 0.
int tableIndex(float units) {
    if (!std::isfinite(units)) return 0;
    int i = static_cast<int>(std::fmod(units, static_cast<float>(goniomPeriod)));
    return i < 0 ? i + goniomPeriod : i;
}
} // namespace

void SetupGoniomLUT() {
    sinLUT.emplace();
    cosLUT.emplace();
    for (int i = 0; i < goniomPeriod; ++i) {
        float r = static_cast<float>(i) * degToRad * goniomPrecision;
        (*sinLUT)[static_cast<size_t>(i)] = std::sin(r);
        (*cosLUT)[static_cast<size_t>(i)] = std::cos(r);
    }
}

float SinDeg(float deg) {
    if (!sinLUT) SetupGoniomLUT();
    return (*sinLUT)[static_cast<size_t>(tableIndex(goniomInvPrecision * deg))];
}
float CosDeg(float deg) {
    if (!cosLUT) SetupGoniomLUT();
    return (*cosLUT)[static_cast<size_t>(tableIndex(goniomInvPrecision * deg))];
}
float Sin(float rad) {
    if (!sinLUT) SetupGoniomLUT();
    return (*sinLUT)[static_cast<size_t>(tableIndex(rad * radToDeg * goniomInvPrecision))];
}
float Cos(float rad) {
    if (!cosLUT) SetupGoniomLUT();
    return (*cosLUT)[static_cast<size_t>(tableIndex(rad * radToDeg * goniomInvPrecision))];
}

glm::vec3 PolarTo3DCoords(glm::vec2 polarCoords, float r) {
    float lon = polarCoords.x * degToRad;
    float lat = polarCoords.y * degToRad;
    return {std::cos(lon) * std::cos(lat) * r, std::sin(lat) * r, std::sin(lon) * std::cos(lat) * r};
}

// Clearing the lowest set bit leaves nothing when there was just one: 8 & 7 is 0, but 6 & 5 is 4.
bool IsPowerOfTwo(int x) {
    return (x & (x - 1)) == 0;
}

float AngDiff(float a, float b) {
    // 540 is a full turn plus the half turn subtracted again. For 350 and 10: 340 + 540 = 880, the
    // remainder is 160, and 160 - 180 = -20 gives 20.
    return std::fabs(std::fmod(a - b + 540.0f, 360.0f) - 180.0f);
}

float AngAvg(float a, float b) {
    float hi = std::max(a, b), lo = std::min(a, b);
    // When the short way crosses zero, the lower angle moves up a turn: 350 and 10 become 350 and
    // 370, whose mean 360 wraps to 0.
    if (hi - lo > 180.0f) lo += 360.0f;
    return std::fmod((hi + lo) * 0.5f, 360.0f);
}

// Gives the end from which the shorter arc runs toward growing degrees: 10 for 10 and 50, but 350
// for 350 and 10. CCWAng gives the other end.
float CWAng(float a, float b) {
    float hi = std::max(a, b), lo = std::min(a, b);
    return hi - lo > 180.0f ? hi : lo;
}

float CCWAng(float a, float b) {
    float hi = std::max(a, b), lo = std::min(a, b);
    return hi - lo > 180.0f ? lo : hi;
}

glm::vec4 HSVToRGB(float H, float S, float V) {
    glm::vec3 c;
    if (S == 0) {
        c = {V, V, V};
    } else if (V == 0) {
        c = {0, 0, 0};
    } else {
        float h = H * 6.0f;
        // i is the sixth of the colour circle and f the place within it. H = 0.5 with S = V = 1
        // gives i = 3, f = 0, p = 0 and q = 1, so the colour is (0, 1, 1).
        int i = static_cast<int>(std::floor(h));
        float f = h - static_cast<float>(i);
        float p = V * (1 - S);
        float q = V * (1 - f * S);
        float t = V * (1 - (1 - f) * S);
        switch (i) {
        case 0:
        // H of exactly 1 lands here with f = 0 and gives the same colour as H of 0.
        case 6:
            c = {V, t, p};
            break;
        case 1:
            c = {q, V, p};
            break;
        case 2:
            c = {p, V, t};
            break;
        case 3:
            c = {p, q, V};
            break;
        case 4:
            c = {t, p, V};
            break;
        case 5:
        case -1:
            c = {V, p, q};
            break;
        default:
            c = {0, 0, 0};
            break;
        }
    }
    return {std::clamp(c.r, 0.0f, 1.0f), std::clamp(c.g, 0.0f, 1.0f), std::clamp(c.b, 0.0f, 1.0f), 1.0f};
}

void RGBToHSV(glm::vec4 rgb, float& H, float& S, float& V) {
    // The comparisons are strict, so greys fall through to the red case and get a hue of 0.
    if (rgb.b > rgb.g && rgb.b > rgb.r)
        RGBToHSVHelper(4, rgb.b, rgb.r, rgb.g, H, S, V);
    else if (rgb.g > rgb.r)
        RGBToHSVHelper(2, rgb.g, rgb.b, rgb.r, H, S, V);
    else
        RGBToHSVHelper(0, rgb.r, rgb.g, rgb.b, H, S, V);
}

void RGBToHSVHelper(float offset, float dominant, float colorone, float colortwo, float& H, float& S, float& V) {
    V = dominant;
    // Black returns early because S would otherwise divide by zero.
    if (V == 0) {
        S = 0;
        H = 0;
        return;
    }
    float d = dominant - std::min(colorone, colortwo);
    S = d == 0 ? 0 : d / dominant;
    float h = d == 0 ? colorone - colortwo : (colorone - colortwo) / d;
    H = (h + offset) / 6.0f;
    // Hues between magenta and red come out negative: (1, 0, 1) gives -1/6, which wraps to 5/6.
    if (H < 0) H += 1.0f;
}

} // namespace zq::MyMath
