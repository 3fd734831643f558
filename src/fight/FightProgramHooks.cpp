// The fight's calls into the program kinds.
#include "fight/NetFightControls.h"

namespace zq {

void NetFightControls::RunSharedProgramUpdates() {}

float NetFightControls::StealthAiWitness(NetAI_Stealth&, NetNode&) {
    return 0;
}

} // namespace zq
