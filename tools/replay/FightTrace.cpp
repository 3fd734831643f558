/*
 * Plays a loaded fight frame by frame and turns its state into text that can be compared between
 * runs. Both entry points load the scene, add a sampling component to it, then call Frame until
 * that component sets done or a frame limit runs out. The samplers run inside the engine's fixed
 * step and read the controller, the recorder and the node list, while the loops outside drive time
 * and taps. A sampler must be added after Load, since it has to step behind the fight's
 * controller.
 */
#include "replay/FightTrace.h"

#include <cstdio>
#include <map>
#include <optional>

#include "app/fighthost/RecordedFight.h"
#include "fight/NetFightControls.h"
#include "fight/Ngui_Fight_ResultsTriangle.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Widget.h"
#include "programs/NetPacket.h"
#include "programs/NetProgram.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq::tools {

using host::Failure;

namespace {

// Nine significant digits tell two different finite floats apart, so a change in the last bit
// still shows as a changed line.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
    return buf;
}

// Builds one line without a line break, with enums and flags as integers. The node must have its
// fightCtrl, which is read unchecked. Programs follow in list order as type:state, so type 3 in
// state 1 adds " 3:1", and a mere reordering counts as a change.
std::string nodeLine(NetNode& nn) {
    const NetNodeFightController& fc = *nn.fightCtrl;
    float stored = 0;
    // The cast gives null both for a node without special properties and for one of another kind;
    // either prints stored 0.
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

std::string frameLine(const NetFightControls& fc, int frame) {
    int packets = 0;
    for (const auto& p : fc.activePackets)
        if (p && p->active) ++packets;
    const auto* tri = fc.resultsTriangle.get();
    return "frame " + std::to_string(frame) + " phase " +
           std::to_string(static_cast<int>(NetFightControls::fightPhase())) + " stealth " +
           number(NetFightControls::stealthBarAdditionalValue) + " packets " + std::to_string(packets) + " core " +
           number(tri ? tri->GetPercCoreDBDownloaded() : 0) + " storages " +
           number(tri ? tri->GetPercNonCoreDBDownloaded() : 0) + " occupied " +
           number(tri ? tri->GetPercAttackersNodes() : 0) + "\n";
}

// Samples after the fight's own step in every fixed step; made after the fight's controller, so it runs after it.
class Sampler : public Component {
public:
    int every = 25;
    int firstFrame = 0;
    int endFrame = RecordedFight::kMaxFrames;
    bool done = false;
    std::string out;
    // The last printed line by serverId. A node's first lookup makes an empty string, which no
    // node line equals, so a node is printed the first time it is sampled.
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
        // every must not be 0. With every 25 and firstFrame 130 the first sample is at frame 150.
        if (frame < firstFrame || frame % every != 0) return;
        out += frameLine(*fc, frame);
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

// Keeps the whole state after every fixed step that plays a recorded frame; made after the fight's controller.
class StepSampler : public Component {
public:
    int firstFrame = 0;
    bool done = false;
    std::map<int, std::string> states;
    std::string conflict;

protected:
    void fixedStep() override {
        auto* fc = NetFightControls::instance;
        if (!fc || !fc->sceneReady || done) return;
        // Unlike Sampler this stops on the phase, not on a frame number or a pause, so a replay
        // paused on the way is still sampled to its end.
        if (NetFightControls::fightPhase() == NetFightPhase::Ended) {
            done = true;
            return;
        }
        const int frame = ReplayRecorder::actFrame();
        if (frame < firstFrame) return;
        std::string state = frameLine(*fc, frame);
        for (auto& ref : NetNodeManager::allNodes)
            if (NetNode* nn = ref.get()) state += nodeLine(*nn) + "\n";
        // emplace keeps the first state stored for a frame. A frame met again must give the same
        // text; the first mismatch is kept, with both states for comparison.
        auto [at, fresh] = states.emplace(frame, state);
        if (!fresh && at->second != state && conflict.empty())
            conflict = "frame " + std::to_string(frame) + " was stepped again to another state:\n" + at->second +
                       "then\n" + state;
    }
};

glm::vec2 centreOf(const Component* c) {
    const auto* w = c ? c->object().getComponent<Widget>() : nullptr;
    return w ? w->screenRect().center() : glm::vec2{-1, -1};
}

constexpr double kCoverSeconds = 2.5;

// The pointer comes to the place, presses and lets go, a frame each.
void tapAt(RecordedFight& fight, glm::vec2 pixel, double frameSeconds) {
    // Each event gets a Frame of its own, so press and release fall in different frames. A tap
    // therefore costs three frames of play.
    Input::pushMouseMove(pixel);
    fight.Frame(frameSeconds);
    Input::pushMouseButton(MouseButton::Left, true, pixel);
    fight.Frame(frameSeconds);
    Input::pushMouseButton(MouseButton::Left, false, pixel);
    fight.Frame(frameSeconds);
}

// Where a node is seen on the screen, or nothing when it is behind the camera.
std::optional<glm::vec2> onScreen(NetNode& nn) {
    const Camera* camera = Camera::main();
    if (!camera) return std::nullopt;
    const glm::vec3 p = camera->worldToScreenPoint(nn.object().position());
    if (p.z <= 0) return std::nullopt;
    return glm::vec2{p.x, p.y};
}

} // namespace

std::map<int, std::string> StepStates(RecordedFight& fight, const std::string& name, const Viewing& viewing) {
    fight.Load();
    auto& sampler = Engine::createObject("StepSampler").addComponent<StepSampler>();
    sampler.firstFrame = fight.firstInstallFrame();
    const double frame = viewing.frameSeconds;
    // A logged error is fatal only until the scene is ready; later errors do not stop the run.
    auto failIfUnusable = [&] {
        auto* fc = NetFightControls::instance;
        if (!fight.firstError().empty() && (!fc || !fc->sceneReady))
            throw Failure{name + ": the replay is not usable: " + fight.firstError()};
    };
    // Keeps the limit the same in game time for each frame length: about 180000 frames at 0.04 s,
    // about 360000 at 0.02 s.
    const int maxFrames = static_cast<int>(RecordedFight::kMaxFrames * 2 * 0.04 / frame);
    int i = 0;
    for (; i < maxFrames && !(NetFightControls::instance && NetFightControls::instance->sceneReady); ++i) {
        fight.Frame(frame);
        failIfUnusable();
    }
    auto* fc = NetFightControls::instance;
    if (!fc) throw Failure{name + ": the fight never stands"};
    // Nothing can be tapped before the cover over the scene has opened.
    for (double t = 0; t < kCoverSeconds; t += frame, ++i)
        fight.Frame(frame);
    // One tap for each doubling: none for speed 1, one for 2, two for 4. The check below compares
    // the speed the button really reached.
    for (int s = 1; s < viewing.speed; s *= 2)
        tapAt(fight, centreOf(fc->replaySpeedButton.get()), frame);
    if (fc->replaySpeed != viewing.speed)
        throw Failure{name + ": taps on the speed button set speed " + std::to_string(fc->replaySpeed)};
    // The index wraps round the node list, so tapped can keep growing. A null entry or a node
    // behind the camera is passed over without a tap.
    auto tapNode = [&](size_t index) {
        if (NetNodeManager::allNodes.empty()) return;
        if (NetNode* nn = NetNodeManager::allNodes[index % NetNodeManager::allNodes.size()].get())
            if (auto at = onScreen(*nn)) tapAt(fight, *at, frame);
    };
    // pauseAt is served in list order and only its next entry is looked at; an entry whose frame
    // has already passed pauses at the next chance.
    size_t pause = 0, tapped = 0;
    for (; i < maxFrames && !sampler.done; ++i) {
        fight.Frame(frame);
        failIfUnusable();
        if (pause < viewing.pauseAt.size() && ReplayRecorder::actFrame() >= viewing.pauseAt[pause] &&
            !fc->replayPaused()) {
            // Moved on before the tap, so a pause that does not come about is not tried again.
            ++pause;
            // The button answers in the fight's next step: the viewer waits for it to turn.
            auto tapPauseUntil = [&](bool paused) {
                tapAt(fight, centreOf(fc->replayPauseButton.get()), frame);
                for (double t = 0; fc->replayPaused() != paused; t += frame) {
                    if (t > 1 || NetFightControls::fightPhase() == NetFightPhase::Ended) return false;
                    fight.Frame(frame);
                }
                return true;
            };
            if (!tapPauseUntil(true)) continue; // the fight ended under the tap
            const int pausedAt = ReplayRecorder::actFrame();
            // t counts passes, not the frames spent in taps: 1.5 s at 0.04 s gives 38 passes, and
            // a pass with a tap takes four frames.
            for (double t = 0; t < viewing.pauseSeconds; t += frame) {
                if (viewing.tapNodes) tapNode(tapped++);
                fight.Frame(frame);
            }
            if (viewing.tapNodes && !NetFightControls::selectedNode)
                throw Failure{name + ": the viewer's taps selected no node in the pause"};
            if (ReplayRecorder::actFrame() != pausedAt)
                throw Failure{name + ": the paused replay went on to frame " +
                              std::to_string(ReplayRecorder::actFrame())};
            if (!tapPauseUntil(false)) throw Failure{name + ": the replay does not go on after its pause"};
        } else if (viewing.tapNodes && i % 97 == 0) {
            if (i % 2)
                tapAt(fight, {640, 700}, frame);
            else
                tapNode(tapped++);
        }
    }
    if (!sampler.conflict.empty()) throw Failure{name + ": " + sampler.conflict};
    if (!sampler.done)
        throw Failure{name + ": the replay never ends; it stands at frame " +
                      std::to_string(ReplayRecorder::actFrame()) + (fc->replayPaused() ? ", paused" : "") +
                      ", in phase " + std::to_string(static_cast<int>(NetFightControls::fightPhase()))};
    // Moved out of the component, which still belongs to the scene, so its map must not be read
    // afterwards.
    return std::move(sampler.states);
}

std::string TraceFight(RecordedFight& fight, const std::string& name, int every) {
    fight.Load();
    auto& sampler = Engine::createObject("Sampler").addComponent<Sampler>();
    sampler.every = every;
    sampler.firstFrame = fight.firstInstallFrame();
    // Without a recorded end this is kMaxFrames, 90000, still below the loop's limit of 180000
    // passes.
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
