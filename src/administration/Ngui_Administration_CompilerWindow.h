#pragma once
// The compiler window: the compile threads, the queue, and the stock of compiled programs with its edit mode,
// in which copies are marked for deletion.
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Ngui_Administration_CompilerWindow : public NguiWindow {
public:
    // The edit mode of the compiled programs is on.
    static inline bool editModeEnabled = false;

    // Leaves the edit mode without deleting anything.
    static void EditCompiledProgramsInventory_Cancel();
};

} // namespace zq
