#pragma once
// The kinds of program, their categories and states, and the kinds of damage they deal. The values are stored in
// replays and compared by number.
#include <cstdint>

namespace zq {

enum class NetProgramType : int32_t {
    Empty = 0,
    Vir_IonCannon = 1,
    Vir_Shuriken = 2,
    Vir_Worms = 3,
    Vir_Blaster = 4,
    Vir_Shock = 5,
    DVir_DataLeech = 6,
    Vir_BatteringRam = 7,
    Vir_Maniac = 8,
    Vir_IceWall = 9,
    Vir_Protector = 10,
    Sec_Sentry = 11,
    Sec_BlackIce = 12,
    Sec_Guardian = 13,
    Sec_GuardianIce = 14,
    Sec_CodeGate = 15,
    Sec_Turret = 16,
    SVir_Access = 17,
    SVir_Portal = 18,
    SVir_Wraith = 19,
    Vir_Kraken = 20,
    AI_Offensive = 21,
    AI_Defensive = 22,
    AI_Stealth = 23,
};

enum class NetProgramCategory : int32_t {
    NetVirus = 0,
    NetSecurity = 1,
    NetStealthVirus = 2,
    NetDiscreetVirus = 3,
    NetAI = 4,
};

enum class NetProgramState : int32_t {
    Uninited = 0,
    Installing = 1,
    Running = 2,
    Suspended = 3,
    Duplicating = 4,
    Moving = 5,
    Uninstalled = 6,
};

enum class DamageSourceType : int32_t {
    DirectDamage = 0,
    SimplePacket = 1,
    CodeGateCracker = 2,
    Special = 3,
    HealingPacket = 4,
};

} // namespace zq
