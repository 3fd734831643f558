#include "administration/Ngui_Administration_CompilerWindow.h"

#include "programs/NetProgramManager.h"

namespace zq {

void Ngui_Administration_CompilerWindow::EditCompiledProgramsInventory_Cancel() {
    if (!editModeEnabled) return;
    editModeEnabled = false;
    for (const auto& [type, record] : NetProgramManager::GetAllProgramRecords())
        record->setNumberToRemove(0);
}

} // namespace zq
