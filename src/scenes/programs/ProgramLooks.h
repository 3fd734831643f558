#pragma once
// The pictures and sounds of the fight programs, as a scene editor would set them: the pool templates of
// packets, beams, ice, the gate barrier, the leech mark, the tentacle, moving programs, AI avatars and their
// effects, and the names the program settings give them.
#include <string>

namespace zq {

class NetProgramSettings;

namespace ProgramLooks {
// The pools of the looks.
namespace Pool {
inline const std::string attackerPacket = "Packet_Attacker", heavyPacket = "Packet_Heavy",
                         blasterPacket = "Packet_Blaster", crackerPacket = "Packet_Cracker",
                         shockerPacket = "Packet_Shocker", expansionPacket = "Packet_Kraken",
                         defenderPacket = "Packet_Defender", blackIcePacket = "Packet_BlackIce",
                         overnetPacket = "Packet_Overnet", hitEffect = "Effect_PacketHit", beam = "Beam_Attacker",
                         turretBeam = "Beam_Turret", overnetAttacker = "Beam_OvernetAttacker",
                         overnetDefender = "Beam_OvernetDefender", iceWall = "Ice_Wall", protector = "Ice_Protector",
                         guardianIce = "Ice_Guardian", codeGate = "Gate_Barrier", gateBroken = "Effect_GateBroken",
                         leechMark = "Mark_Leech", tentacle = "Kraken_Tentacle", wormsMove = "Move_Worms",
                         sentryMove = "Move_Sentry", iceMove = "Move_GuardianIce", avatarOffensive = "Avatar_Offensive",
                         avatarDefensive = "Avatar_Defensive", avatarStealth = "Avatar_Stealth",
                         avatarTrail = "Avatar_Trail", aiInstalled = "Effect_AiInstalled", aiDeath = "Effect_AiDeath";
}
// Registers every template of the looks in this scene (once per scene).
void RegisterTemplates();
// Registers the templates and gives the scene's program settings (found or made) the looks' pictures and sounds.
void Build();
// Gives the settings the pool and sound names of the looks wherever the scene has set none (the node looks
// supply the AI avatars and the gate barrier).
void Apply(NetProgramSettings& settings);
} // namespace ProgramLooks

} // namespace zq
