#pragma once
// Sine and cosine from 1-degree tables, angles on the circle, HSV and RGB colours, and the placement of a
// (longitude, latitude) on the globe.
#include <glm/glm.hpp>

namespace zq::MyMath {

inline constexpr float goniomPrecision = 1;
inline constexpr float goniomInvPrecision = 1;
inline constexpr int goniomPeriod = 360;

void SetupGoniomLUT();
float SinDeg(float deg);
float CosDeg(float deg);
float Sin(float rad);
float Cos(float rad);
// Degrees in, exact trigonometry: (cos lon cos lat r, sin lat r, sin lon cos lat r).
glm::vec3 PolarTo3DCoords(glm::vec2 polarCoords, float sphereRadius);
bool IsPowerOfTwo(int x);
// The smaller unsigned difference of two angles in degrees.
float AngDiff(float a, float b);
float AngAvg(float a, float b);
float CWAng(float a, float b);
float CCWAng(float a, float b);
// Alpha is 1.
glm::vec4 HSVToRGB(float H, float S, float V);
void RGBToHSV(glm::vec4 rgbColor, float& H, float& S, float& V);
void RGBToHSVHelper(float offset, float dominantcolor, float colorone, float colortwo, float& H, float& S, float& V);

} // namespace zq::MyMath
