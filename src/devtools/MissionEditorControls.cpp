#include "devtools/MissionEditorControls.h"

namespace zq {

// The editor's administration scene has no dialog for a node's stored currency yet, so nothing opens.
void MissionEditorControls::EditSelectedNodeCurrencyAmount() {}

} // namespace zq
