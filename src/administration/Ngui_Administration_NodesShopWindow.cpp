#include "administration/Ngui_Administration_NodesShopWindow.h"

namespace zq {

// No scene holds a node shop before the administration windows are built.
void Ngui_Administration_NodesShopWindow::ShowBlackMarketTab() {}

} // namespace zq
