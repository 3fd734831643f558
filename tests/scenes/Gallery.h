#pragma once
// Two screens that show every themed part: the parts on one, a window with a dialog over it on the other.
#include "scenes/theme/Parts.h"

namespace zq::test {

struct Gallery {
    Theme::TabRowPart tabs;
    std::vector<Theme::ButtonPart> buttons;
    Theme::ListPart list;
    Theme::TextInputPart input;
    Theme::SliderPart slider;
    Theme::RingMenuPart ring;
};

// Builds the parts screen under a new UI root.
Gallery buildPartsScreen();
// Builds the window screen: a dimmed head-up bar, a shop window and a dialog.
void buildWindowScreen();

} // namespace zq::test
