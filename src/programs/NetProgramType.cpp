#include "programs/NetProgramType.h"

#include <utility>

namespace zq {

bool NetProgramTypeUtils::GetNetProgramTypeById(int serverId, NetProgramType& type) {
    using T = NetProgramType;
    static constexpr std::pair<int, T> byServerId[] = {
        {3, T::Vir_IonCannon}, {4, T::Vir_Shuriken},   {5, T::Vir_Worms},        {6, T::Vir_Blaster},
        {7, T::Vir_Shock},     {8, T::DVir_DataLeech}, {9, T::Vir_BatteringRam}, {10, T::Vir_Maniac},
        {11, T::Vir_IceWall},  {12, T::Vir_Protector}, {13, T::Sec_Sentry},      {14, T::Sec_BlackIce},
        {15, T::Sec_Guardian}, {16, T::Sec_CodeGate},  {17, T::Sec_Turret},      {18, T::SVir_Access},
        {19, T::SVir_Portal},  {20, T::SVir_Wraith},   {21, T::Vir_Kraken},      {22, T::AI_Offensive},
        {23, T::AI_Defensive}, {24, T::AI_Stealth},
    };
    for (auto [id, t] : byServerId)
        if (id == serverId) {
            type = t;
            return true;
        }
    type = T::Vir_Worms;
    return false;
}

} // namespace zq
