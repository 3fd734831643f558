#include "replay/FightTrace.h"

#include <cstdio>
#include <map>

#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetPacket.h"
#include "programs/NetProgram.h"
#include "replay/RecordedFight.h"

namespace zq::tools {

namespace {

std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

std::string nodeLine(NetNode& nn) {
    const NetNodeFightController& fc = *nn.fightCtrl;
    float stored = 0;
    if (auto* s = dynamic_cast<const NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(fc.specialProps.get()))
        stored = s->GetUsedCapacity();
    std::string line = "node " + std::to_string(nn.serverId) + " side " +
                       std::to_string(static_cast<int>(fc.affiliation)) + " firewall " + number(fc.actFirewall) +
                       " su " + number(fc.actSUBufferLoad) + " access " + std::to_string(fc.stealthAccess() ? 1 : 0) +
                       " wraith " + std::to_string(fc.wraithed() ? 1 : 0) + " stunned " +
                       std::to_string(fc.stunned() ? 1 : 0) + " stored " + number(stored) + " programs";
    for (const auto& p : fc.installedPrograms)
        line += " " + std::to_string(static_cast<int>(p->GetProgramType())) + ":" +
                std::to_string(static_cast<int>(p->state()));
    return line;
}

// Samples after the fight's own step in every fixed step; made after the fight's controller, so it runs after it.
class Sampler : public Component {
public:
    int every = 25;
    int firstFrame = 0;
    int endFrame = RecordedFight::kMaxFrames;
    bool done = false;
    std::string out;
    std::map<int, std::string> lastLines;

protected:
    void fixedStep() override {
        auto* fc = NetFightControls::instance;
        if (!fc || !fc->sceneReady || done) return;
        const int frame = ReplayRecorder::actFrame();
        if (frame >= endFrame || fc->replayPaused()) {
            done = true;
            return;
        }
        if (frame < firstFrame || frame % every != 0) return;
        int packets = 0;
        for (auto& p : fc->activePackets)
            if (p && p->active) ++packets;
        const auto* tri = fc->resultsTriangle.get();
        out += "frame " + std::to_string(frame) + " phase " +
               std::to_string(static_cast<int>(NetFightControls::fightPhase())) + " stealth " +
               number(NetFightControls::stealthBarAdditionalValue) + " packets " + std::to_string(packets) + " core " +
               number(tri ? tri->GetPercCoreDBDownloaded() : 0) + " storages " +
               number(tri ? tri->GetPercNonCoreDBDownloaded() : 0) + " occupied " +
               number(tri ? tri->GetPercAttackersNodes() : 0) + "\n";
        for (auto& ref : NetNodeManager::allNodes) {
            NetNode* nn = ref.get();
            if (!nn) continue;
            std::string line = nodeLine(*nn);
            auto& last = lastLines[nn->serverId];
            if (line == last) continue;
            last = line;
            out += line + "\n";
        }
    }
};

} // namespace

std::string TraceFight(RecordedFight& fight, const std::string& name, int every) {
    fight.Load();
    auto& sampler = Engine::createObject("Sampler").addComponent<Sampler>();
    sampler.every = every;
    sampler.firstFrame = fight.firstInstallFrame();
    sampler.endFrame = fight.endFrame();
    // One fixed step a frame; a paused replay steps the engine in thousandths, which the sampler ends on.
    for (int i = 0; i < RecordedFight::kMaxFrames * 2 && !sampler.done; ++i) {
        fight.Frame();
        auto* fc = NetFightControls::instance;
        if (!fight.firstError().empty() && (!fc || !fc->sceneReady))
            throw Failure{name + ": the replay is not usable: " + fight.firstError()};
    }
    if (!sampler.done) throw Failure{name + ": the replay never ends"};
    return std::move(sampler.out);
}

} // namespace zq::tools
