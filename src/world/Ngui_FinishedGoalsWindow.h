#pragma once
// The window that shows the daily goals finished since they were last shown; it opens over a closed cover
// during a scene change, which waits until it is closed.
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Ngui_FinishedGoalsWindow : public NguiWindow {};

} // namespace zq
