#include "programs/viruses/NetVirus_Shuriken.h"

#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "platform/audio/Audio.h"
#include "programs/NetProgramSettings.h"

namespace zq {

float NetVirus_Shuriken::shotDelay() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Shuriken().shotDelay_I, level);
}

float NetVirus_Shuriken::packetDamage() const {
    return shotDelay() *
           static_cast<float>(ProgramLevels::Entry(NetProgramSettings::virProps_Shuriken().strength, level));
}

float NetVirus_Shuriken::packetTravelTime() const {
    return ProgramLevels::Seconds(NetProgramSettings::virProps_Shuriken().packetTravelTime_I, level);
}

void NetVirus_Shuriken::InstallationFinished() {
    NetProgram::InstallationFinished();
    timeToNextShot = shotDelay();
    RunningRule::Apply(*this);
}

void NetVirus_Shuriken::FUpdate(float deltaTime) {
    NetProgram::FUpdate(deltaTime);
    if (state() != NetProgramState::Running) return;
    const auto& props = NetProgramSettings::virProps_Shuriken();
    const float delay = shotDelay();
    timeToNextShot -= deltaTime;
    while (timeToNextShot <= 0) {
        timeToNextShot += delay;
        bool sent = false;
        // A volley may change sides as it goes; the list is walked by index as it stands.
        for (size_t i = 0; i < associatedNode->neighbors.size(); ++i) {
            NetNode* neighbor = associatedNode->neighbors[i].get();
            if (!neighbor || neighbor->fightCtrl->affiliation == fc->affiliation) continue;
            fc->SendPacketTo(*neighbor, props.packetTemplate, packetDamage(), packetTravelTime(),
                             DamageSourceType::SimplePacket, -1);
            sent = true;
        }
        if (sent) Audio::play(props.fireSound);
        // A table without a positive delay would never leave this loop: one volley a step then.
        if (delay <= 0) break;
    }
}

} // namespace zq
