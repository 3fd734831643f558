#include "programs/NetProgram.h"

namespace zq {

NetProgramCategory NetProgramTypeMethods::GetProgramCategory(NetProgramType type) {
    using T = NetProgramType;
    switch (type) {
    case T::Sec_Sentry:
    case T::Sec_BlackIce:
    case T::Sec_Guardian:
    case T::Sec_GuardianIce:
    case T::Sec_CodeGate:
    case T::Sec_Turret:
        return NetProgramCategory::NetSecurity;
    case T::SVir_Access:
    case T::SVir_Portal:
    case T::SVir_Wraith:
        return NetProgramCategory::NetStealthVirus;
    case T::DVir_DataLeech:
        return NetProgramCategory::NetDiscreetVirus;
    case T::AI_Offensive:
    case T::AI_Defensive:
    case T::AI_Stealth:
        return NetProgramCategory::NetAI;
    default:
        return NetProgramCategory::NetVirus;
    }
}

// No program class exists yet, so nothing is made and nodes install nothing.
std::shared_ptr<NetProgram> NetProgramFactory::InstantiateProgram(NetProgramType, int) {
    return nullptr;
}

} // namespace zq
