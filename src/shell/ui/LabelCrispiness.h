#pragma once
// A sharper label for small chat texts: drawn at four times its font size and scaled down by as much, so that it
// keeps its size on screen. Done once per label.
#include "platform/scene/Component.h"

namespace zq {

class Label;

// Marks a label whose correction is done.
class LabelCrispinessCorrected : public Component {};

inline constexpr int MY_CRISPINESS_RESIZE_FACTOR = 4;
inline constexpr float maxLabelFontSize = 256;

bool crispinessAlreadyCorrected(const Label& label);
void MyCrispinessCorrection(Label& label);

} // namespace zq
