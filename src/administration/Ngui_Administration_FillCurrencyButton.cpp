#include "administration/Ngui_Administration_FillCurrencyButton.h"

namespace zq {

// No scene has fill buttons before the administration head-up display is built.
void Ngui_Administration_FillCurrencyButton::Highlight(int) {}

} // namespace zq
