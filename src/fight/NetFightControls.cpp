// Entering a fight: LoadFight, the scene's hooks, the target request and building the fight from its reply.
#include "fight/NetFightControls.h"

#include <cmath>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "fight/Ngui_Fight_MissionObjective.h"
#include "fight/Ngui_Fight_ReadmeWindow.h"
#include "fight/Ngui_Fight_VirusesInventory.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Text.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/Sprite.h"
#include "programs/NetProgramManager.h"
#include "programs/NetProgramSettings.h"
#include "services/skins/SkinManager.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"
#include "world/Mission.h"
#include "world/MissionLog.h"
#include "world/MissionManager.h"
#include "world/MissionSettings.h"

namespace zq {

namespace {
// Defender record fields.
constexpr size_t kAlias = 1, kGold = 2, kBcoins = 3, kExperience = 5, kReputation = 9, kCountry = 13, kSkin = 14;

// Ties go to the even neighbour under the default rounding mode, so 2.5 becomes 2 and 3.5 becomes
// 4. The loot labels depend on this rule, and std::round would show other numbers at exact halves.
int roundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

// An unset reference is skipped, so start() can switch HUD parts without testing first whether the
// scene has them.
void show(const Ref<Widget>& w, bool on) {
    if (auto* p = w.get()) p->setShown(on);
}

// Only the ASCII letters A to Z change. Other bytes pass through untouched, so multi-byte text
// stays intact and the result does not depend on the locale.
std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A player record of a fight reply: at least as many fields as the fight reads.
std::vector<std::string> playerRecord(const std::string& text, size_t neededFields, const char* what) {
    auto fields = Delimited::split(text, ',');
    // This check is what lets callers index the record with the constants above without testing
    // the range again. The size passed in must be the highest index read plus one.
    if (fields.size() < neededFields)
        throw ParseError(fmt::format("{} has {} fields, {} needed", what, fields.size(), neededFields));
    return fields;
}

// The index is not range-checked here, so the record must have come through playerRecord with a
// sufficient size. Text that is not a number throws, which prepareOrFail turns into the error
// dialog.
int intField(const std::vector<std::string>& fields, size_t index, const char* what) {
    auto v = Delimited::parseInt(fields[index]);
    if (!v) throw ParseError(fmt::format("{}: field {} is not a number", what, index));
    return *v;
}

// The inverse of splitting at commas: the fields "a", "b", "c" become "a,b,c", with no trailing
// comma. PrepareNet uses it to write changed player records back into the recording header.
std::string joinFields(const std::vector<std::string>& fields) {
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += ',';
        out += fields[i];
    }
    return out;
}

// Yields null when the node's special properties are absent or of another kind, so callers can
// walk the whole network and skip nodes without storage. The node itself must already have its
// fightCtrl.
template <class T> T* storageOf(NetNode& nn) {
    return dynamic_cast<T*>(nn.fightCtrl->specialProps.get());
}
} // namespace

// Answers false while no fight controls exist, so it can be asked from outside a fight scene.
bool NetFightControls::stealthOnlyMission() {
    return instance && instance->stealthOnly;
}

// Front door to a fight. A call made while a scene change is under way is dropped before it can
// alter the AttackInfo that the coming scene will read.
void NetFightControls::LoadFight(FightMode fightMode, int id, std::any misc) {
    if (SceneInfo::alreadyTransitioningToAnotherScene()) return;
    Triplet<int, int, int> versions;
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so callers
    // that pass no version triplet simply leave the default one in place.
    if (auto* t = std::any_cast<Triplet<int, int, int>>(&misc)) versions = *t;
    if (ServerMaintenanceInfo::serverMaintenanceImminent() && fightMode != FightMode::Replay) {
        // The dialog is answered after this call has returned, so the lambda copies the mode, id
        // and versions. Nothing in AttackInfo changes unless the player agrees.
        Ngui_GenericYesNoDialog::Display(
            ML::Text("dialog_startingHack_serverMaintenancePlanned_title"),
            ML::Text("dialog_startingHack_serverMaintenancePlanned_text"),
            [=] { LoadFightFunctionality(fightMode, id, versions); }, nullptr);
        return;
    }
    LoadFightFunctionality(fightMode, id, versions);
}

// Writes the choice of fight into the AttackInfo statics, which start() and PrepareNet read later
// in the new scene. They outlive scenes, so the flags are cleared first; otherwise a plain attack
// after a replay would still count as a replay.
void NetFightControls::LoadFightFunctionality(FightMode fightMode, int id, Triplet<int, int, int> misc) {
    AttackInfo::isRevenge = AttackInfo::isReplay = AttackInfo::isTestHack = AttackInfo::isMission = false;
    AttackInfo::computerAttacker = false;
    AttackInfo::replayVersion = VersionCheck::replayVersion;
    switch (fightMode) {
    case FightMode::Fight:
        AttackInfo::targetPlayerId = id;
        break;
    case FightMode::FightRevenge:
        AttackInfo::targetPlayerId = id;
        AttackInfo::isRevenge = true;
        break;
    case FightMode::Mission:
        AttackInfo::isMission = true;
        AttackInfo::mission = MissionManager::GetMission(id);
        break;
    case FightMode::Replay:
    case FightMode::TestHackReplay:
        AttackInfo::replayAttackId = id;
        AttackInfo::isReplay = true;
        // Replaces the current version set above with the one the recording was made under; the
        // node and program versions are written for replays only.
        AttackInfo::replayVersion = misc.item1;
        AttackInfo::replayVersion_Nodes = misc.item2;
        AttackInfo::replayVersion_Programs = misc.item3;
        AttackInfo::isTestHack = fightMode == FightMode::TestHackReplay;
        break;
    case FightMode::TestHack:
        AttackInfo::targetPlayerId = id;
        AttackInfo::isTestHack = true;
        break;
    }
    // The tutorial has its own fight scene, entered from Tutorial_E. From any other scene the
    // fight opens in SceneType::Fight.
    SceneInfo::GoToScene(SceneInfo::GetSceneType() == SceneType::Tutorial_E ? SceneType::Tutorial_F : SceneType::Fight,
                         true);
}

// Puts the static fight state back to its initial values. These members survive the controls
// object, so one that is missing here carries its value from one fight into the next. A new static
// that describes a running fight belongs in this list.
void NetFightControls::resetFightStatics() {
    setFightPhase(NetFightPhase::Viewing);
    timeViewingPhaseStarted = timeStealthPhaseStarted = timeBrutePhaseStarted = kNotStarted;
    stealthBarAdditionalValue = 0;
    selectedNode = nullptr;
    stealthAi_internal = nullptr;
    activePackets.clear();
    totalCoreDBCapacity_internal = downloadedCoreDBAmount_internal = 0;
    totalStoragesCapacity_Gold_internal = totalStoragesCapacity_BCoins_internal = 0;
    downloadedGoldTotal_internal = downloadedBitcoinsTotal_internal = downloadedStoragesAmount_internal = 0;
}

void NetFightControls::onCreate() {
    SceneControls::onCreate();
    instance = this;
    // An interrupted fight still counts what was taken: losing focus reports the fight so far.
    focusConnection_ = Engine::focusChanged().connect([ref = Ref<NetFightControls>(this)](bool focused) {
        // The lambda holds a Ref instead of a bare this, so a signal that comes after the controls
        // are gone finds null and does nothing. Gaining focus sends no report.
        if (auto* fc = ref.get(); fc && !focused) fc->SendFightRunningReport();
    });
}

void NetFightControls::onDestroy() {
    stopRunningSounds();
    // Cleared only if it still points here: when another controls object has already registered
    // itself in onCreate, destroying this one must not wipe out that registration.
    if (instance == this) instance = nullptr;
    selectedNode = nullptr;
    stealthAi_internal = nullptr;
}

// Sets up the HUD for the kind of fight held in AttackInfo, then sends the one request that fits
// it. The network does not exist yet when this returns; the reply handlers build it through
// prepareOrFail and PrepareNet.
void NetFightControls::start() {
    // Without a known scene type the component switches itself off before it touches the statics
    // or sends a request.
    if (SceneInfo::GetSceneType() == SceneType::Unknown) {
        setEnabled(false);
        return;
    }
    // Each fight starts from the same statics, whatever ran before it.
    resetFightStatics();
    runningSoundIon = NetProgramSettings::virProps_IonCannon().runningSound;
    runningSoundWorms = NetProgramSettings::virProps_Worms().runningSound;
    runningSoundTurret = NetProgramSettings::secProps_Turret().runningSound;
    DeselectAllNetNodes();
    // A provisional name with blank level and progress, shown until the reply arrives. PrepareNet
    // then fills them from the defender record, while a mission puts its own name here further
    // down.
    if (auto* l = netNameLabel.get()) l->setText(AttackInfo::targetNick());
    if (auto* l = netLevelLabel.get()) l->setText("");
    if (auto* b = experienceBar.get()) b->setValue(0);

    const bool replay = AttackInfo::isReplay;
    if (auto* b = replaySpeedButton.get()) {
        b->object().setActive(replay);
        if (replay) {
            replaySpeed = 1;
            if (auto* s = replaySpeedButtonSprite.get()) s->setSprite(replaySpeed_1);
            b->SetOnClickDelegate([this] { CycleReplaySpeed(); });
        }
    }
    if (auto* b = replayPauseButton.get()) {
        b->object().setActive(replay);
        if (replay) {
            if (auto* s = replayPauseButtonSprite.get()) s->setSprite(replayPauseSprite);
            // The click only raises a flag; the delegate itself does not pause anything.
            b->SetOnClickDelegate([this] { replayPauseButtonClicked = true; });
        }
    }

    const int attacker = PlayerInfo::playerId();
    if (AttackInfo::isMission && AttackInfo::mission) {
        const Mission& mission = *AttackInfo::mission;
        show(regularFightHud, false);
        show(levelDisplay, false);
        show(missionFightHud, true);
        show(missionIconHolder, true);
        if (Widget* holder = missionIconHolder.get()) {
            MissionSettings::CreateIcoForCharacter(mission.faction, holder->object());
            // Pushes the holder's own layer down to its children once the icon has been made, so
            // the icon is drawn on the same layer as the holder.
            holder->object().setLayerRecursively(holder->object().layer());
        }
        // The reply leads to prepareProgramStock, which reads playerProgramsForbidden, and to the
        // objectives and chat. What the rest of this branch fills in therefore has to be in place
        // before the reply is handled.
        NetRequest::NetRequest_getMissionFight(mission.missionId, attacker,
                                               [ref = Ref<NetFightControls>(this)](const std::string& res,
                                                                                   const NetRequestException* exc,
                                                                                   const std::any&) {
                                                   if (auto* fc = ref.get()) fc->ProcessNetResult_GetMission(res, exc);
                                               });
        if (auto* l = netNameLabel.get()) l->setText(mission.missionName());
        for (auto& q : mission.GetParsedChatMessages())
            missionChat.push_back({q.item1, q.item2, q.item3, q.item4});
        nextMissionChatMessageId = 0;
        // A mission brings its own skin. Against a player, the skin is known only from the
        // defender record, so PrepareNet makes the same refresh there.
        AttackInfo::targetSkinId = mission.skin;
        SkinManager::RefreshActSkin(-1);
        createMissionObjectives(mission.missionObjectives);
        // Modifiers are found as substrings of the lower-cased text: "T1,P" stops the viewing
        // timer and forbids the player's programs. Since a single p or s matches anywhere, a new
        // modifier name must contain neither letter unless that effect is wanted.
        missionModifiers = lowerCase(mission.missionModifiers);
        if (missionModifiers.find("t1") != std::string::npos) viewingTimerEnabled = false;
        if (missionModifiers.find("t2") != std::string::npos) stealthTimerEnabled = false;
        if (missionModifiers.find("t3") != std::string::npos) bruteTimerEnabled = false;
        if (missionModifiers.find('p') != std::string::npos) playerProgramsForbidden = true;
        if (missionModifiers.find('s') != std::string::npos) stealthOnly = true;
    } else {
        show(regularFightHud, true);
        show(levelDisplay, true);
        show(missionFightHud, false);
        show(missionIconHolder, false);
        // One handler serves the replay, test and normal requests. The replay flag is copied at
        // the time of sending, so the reply is read in the format that was asked for.
        auto handler = [ref = Ref<NetFightControls>(this), replay](const std::string& res,
                                                                   const NetRequestException* exc, const std::any&) {
            auto* fc = ref.get();
            if (!fc) return;
            if (replay)
                fc->ProcessNetResult_GetFightReplay(res, exc);
            else
                fc->ProcessNetResult_GetUsersNet(res, exc);
        };
        if (replay)
            NetRequest::NetRequest_getFightReplay(AttackInfo::replayAttackId, handler);
        else if (AttackInfo::isTestHack)
            NetRequest::NetRequest_getNetTestHack(AttackInfo::targetPlayerId, attacker, handler);
        else
            NetRequest::NetRequest_getNetFight(AttackInfo::targetPlayerId, attacker, handler);
    }
    show(testHackIndicator, AttackInfo::isTestHack);
}

// Rebuilds the objective lines from comma-separated text. Lines left from an earlier call are
// destroyed and both lists emptied first, so a repeated call does not duplicate objectives. Empty
// text gives the single objective "standard", placed in the centre.
void NetFightControls::createMissionObjectives(const std::string& objectivesText) {
    if (auto* parent = missionObjectivesParent.get())
        for (SceneObject* child : parent->object().children())
            child->destroy();
    missionObjectives.clear();
    missionStealthObjectives.clear();
    if (objectivesText.empty()) {
        missionObjectives.emplace_back("standard", MakeMissionObjective(0, "standard"));
        return;
    }
    const auto pieces = Delimited::split(lowerCase(objectivesText), ',');
    const float n = static_cast<float>(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) {
        // Spaces the lines evenly around the parent's centre. Three pieces get factors 1, 0 and -1
        // of the offset, and two get 0.5 and -0.5. The count is a float because integer division
        // would put an even number of lines off centre.
        const float height = missionObjectivesOffset * ((n - 1) / 2 - static_cast<float>(i));
        auto widget = MakeMissionObjective(height, pieces[i]);
        // The prefix "s_" selects the stealth list and is cut off there, so "s_abc" is stored as
        // "abc". The widget was given the whole piece, prefix included.
        if (pieces[i].rfind("s_", 0) == 0)
            missionStealthObjectives.emplace_back(pieces[i].substr(2), widget);
        else
            missionObjectives.emplace_back(pieces[i], widget);
    }
}

Ref<Ngui_Fight_MissionObjective> NetFightControls::MakeMissionObjective(float height, const std::string& objective) {
    auto* parent = missionObjectivesParent.get();
    // With no parent or template there is no line to show and an empty Ref is returned. The caller
    // still records the objective, so users of those lists must expect a null widget.
    if (!parent || !missionObjectiveTemplate) return {};
    SceneObject& obj = missionObjectiveTemplate(&parent->object());
    obj.setLocalPosition({0, height, 0});
    auto* line = obj.getComponent<Ngui_Fight_MissionObjective>();
    if (line) line->SetObjective(objective);
    return Ref<Ngui_Fight_MissionObjective>(line);
}

void NetFightControls::ProcessNetResult_GetUsersNet(const std::string& res, const NetRequestException* exc) {
    if (exc) {
        using K = NetRequestExceptionType;
        const K kind = exc->exceptionType;
        // These refusals have their own message, and closing it leaves the fight scene. Other
        // errors take the common network error dialog.
        if (kind == K::NetUnderAttackException || kind == K::NetUnderMaintenanceException ||
            kind == K::NetShieldActiveException || kind == K::SelfShieldException) {
            Ngui_GenericOKDialog::DisplayException(*exc, [] {
                // Revenge and test attacks return to Administration, other attacks to the World
                // scene. The flags are read when the dialog is closed, not when it opens.
                SceneInfo::GoToScene(AttackInfo::isRevenge || AttackInfo::isTestHack ? SceneType::Administration
                                                                                     : SceneType::World,
                                     true);
            });
            return;
        }
        NetRequest::NetRelatedError_Dialog(res, exc);
        return;
    }
    prepareOrFail(res);
}

void NetFightControls::ProcessNetResult_GetMission(const std::string& res, const NetRequestException* exc) {
    if (exc) {
        NetRequest::NetRelatedError_Dialog(res, exc);
        return;
    }
    prepareOrFail(res);
}

void NetFightControls::ProcessNetResult_GetFightReplay(const std::string& res, const NetRequestException* exc) {
    if (exc) {
        NetRequest::NetRelatedError_Dialog(res, exc);
        return;
    }
    // Here the delimiters are restored in the whole reply before it is split, whereas a live fight
    // does so only for single fields. Playback starts only if the network was built, since the
    // events act on its nodes.
    if (prepareOrFail(NetRequest::ReplaceSpecialDelims(res))) StartPlayback();
}

// Common end of the three reply handlers. The result tells whether the network stands, and false
// means that the error dialog has already been requested.
bool NetFightControls::prepareOrFail(const std::string& reply) {
    try {
        PrepareNet(reply);
        return true;
    } catch (const std::exception& e) {
        // Another player's upload or a damaged reply: the one recovery road, never a half-built fight.
        Log::error("Fight reply unusable: {}", e.what());
        NetRequest::NetRelatedError();
        return false;
    }
}

// Runs the recording forward without waiting until the start frame is reached. Events already due
// are played before the first step, then after each one, so none is passed over on the way.
void NetFightControls::StartPlayback() {
    const int startFrame = ReplayRecorder::PlaybackStartFrame(maxViewingPhaseTime);
    auto playDue = [] {
        // Several events can share a frame, so the queue is drained until nothing is due.
        while (ReplayRecorder::PlaybackEventAtCurrentFrame())
            if (auto event = ReplayRecorder::PopReplayEventForPlayback()) event->Execute();
    };
    playDue();
    // The loop counts on FUpdate to advance actFrame. The step is fixedDeltaTime, not real time,
    // so it does not depend on how fast the machine runs.
    while (ReplayRecorder::actFrame() < startFrame) {
        ReplayRecorder::FUpdate(fixedDeltaTime);
        playDue();
    }
}

// Turns a reply into a playable fight. Sections are split at '@': 2 holds the defender, or a
// mission's programs, 3 the attacker's program stock and 4 the attacker. An optional sixth carries
// the readme data, or the events of a replay. Order matters: build the network, fill the storages,
// then add up the loot and report the scene ready.
void NetFightControls::PrepareNet(const std::string& inData) {
    ReplayRecorder::Reset();
    const auto sections = Delimited::split(inData, '@');
    // Indexes 0 to 4 are read without further tests, so fewer than five sections cannot be used.
    // Index 5 is tested wherever it is needed.
    if (sections.size() < 5) throw ParseError(fmt::format("fight reply has {} sections, 5 needed", sections.size()));
    const bool replay = AttackInfo::isReplay;
    const bool mission = AttackInfo::isMission;
    auto attackerRecord = playerRecord(sections[4], kReputation + 1, "attacker record");
    PlayerInfo::setReputation(intField(attackerRecord, kReputation, "attacker record"));

    if (auto* l = replayAttackerLabel.get()) {
        l->setShown(replay);
        if (replay) {
            const int level =
                PlayerLevelSystem::GetLevelFromExp(intField(attackerRecord, kExperience, "attacker record"));
            // Shown as written: a two-digit level would otherwise read as an alpha tag, and the alias is the
            // other player's text.
            l->setText(Text::escapeMarkup("[" + std::to_string(level) + "] " +
                                          NetRequest::DecodeAliasFromReplay(attackerRecord[kAlias])));
        }
    }

    // Stays empty in a mission, where section 2 holds programs instead. Code that indexes it must
    // therefore be limited to fights against players, as the recording block below is.
    std::vector<std::string> defenderRecord;
    if (!mission) {
        defenderRecord = playerRecord(Delimited::split(sections[2], ';').front(), kSkin + 1, "defender record");
        const int experience = intField(defenderRecord, kExperience, "defender record");
        AttackInfo::targetReputation = intField(defenderRecord, kReputation, "defender record");
        AttackInfo::targetSkinId = intField(defenderRecord, kSkin, "defender record");
        AttackInfo::targetCountryId = intField(defenderRecord, kCountry, "defender record");
        SkinManager::RefreshActSkin(-1);
        const std::string alias = replay ? NetRequest::DecodeAliasFromReplay(defenderRecord[kAlias])
                                         : NetRequest::ReplaceSpecialDelims(defenderRecord[kAlias]);
        if (auto* l = netNameLabel.get()) l->setText(alias);
        if (auto* l = netLevelLabel.get()) l->setText(std::to_string(PlayerLevelSystem::GetLevelFromExp(experience)));
        if (auto* b = experienceBar.get()) b->setValue(PlayerLevelSystem::GetLevelProgressFromExp(experience));
        // The two stakes are the defender's gold and bitcoins scaled by the in-fight multiplier.
        // putLootAtStake later divides them among the Core, the databases and the mixers.
        goldAtStake =
            inFightStorageCapacityMultiplier * static_cast<float>(intField(defenderRecord, kGold, "defender record"));
        bcoinsAtStake =
            inFightStorageCapacityMultiplier * static_cast<float>(intField(defenderRecord, kBcoins, "defender record"));
    }

    buildingNet_ = true;
    NetBuilder::BuildNet(inData);
    buildingNet_ = false;
    // The steps below dereference the Core, so a network without one is rejected here and ends in
    // the error dialog.
    if (!NetNodeManager::coreNode()) throw ParseError("fight reply: the network has no Core");

    const std::vector<int> distances = NetNodeManager::DistancesFromCoreNode();
    // The distances are indexed by node id. Ids that are negative or past the end of the list are
    // skipped and leave distFromCore as it was.
    for (auto& ref : NetNodeManager::allNodes)
        if (NetNode* nn = ref.get(); nn && nn->id >= 0 && static_cast<size_t>(nn->id) < distances.size())
            nn->fightCtrl->distFromCore = distances[static_cast<size_t>(nn->id)];
    NetNodeManager::RecalculateToConnectionDistances();

    if (mission)
        putMissionStorages();
    else
        putLootAtStake();
    coreStorageProperties = storageOf<NetNodeSpecialFightProperties_Core>(*NetNodeManager::coreNode());
    prepareProgramStock(sections);
    if (auto* inv = virusesInventory.get()) inv->Create();
    computeScannerCover();
    // The network is complete only now: the occupation counts every node.
    UpdateFightProgress_NumAttackersNodes();

    // Adds up the loot now lying in the network, so it must follow the filling of the storages.
    // The Core holds both currencies and is counted here; the loop tests only the four other
    // storage types, so it is not counted twice.
    float gold = coreStorageProperties ? coreStorageProperties->GetUsedCapacityGold() : 0.0f;
    float bc = coreStorageProperties ? coreStorageProperties->GetUsedCapacityBitcoin() : 0.0f;
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn) continue;
        auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn);
        if (!s) continue;
        const NetNodeType t = nn->nodeType();
        if (t == NetNodeType::Farm || t == NetNodeType::Database) gold += s->GetUsedCapacity();
        if (t == NetNodeType::BitcoinMine || t == NetNodeType::BitcoinMixer) bc += s->GetUsedCapacity();
    }
    if (auto* l = goldLootLabel.get()) l->setText(ML::ToString(roundHalfEven(lootPaid(gold, true))));
    if (auto* l = bcoinsLootLabel.get()) l->setText(ML::ToString(roundHalfEven(lootPaid(bc, false))));
    setLootLabelsAlpha(0.5f);
    ShowDefendersEdgeHighlights();

    // Only a normal attack in the regular fight scene opens the readme window. The pointer leads
    // into the local sections list and is valid only until PrepareNet returns; null means that the
    // reply had no sixth section.
    if (SceneInfo::GetSceneType() == SceneType::Fight && !replay && !mission && !AttackInfo::isTestHack)
        if (auto* w = fightReadmeWindow.get()) w->FightLoaded(sections.size() > 5 ? &sections[5] : nullptr);

    // Reached only when parsing and building went through, since an exception above jumps past it
    // to prepareOrFail.
    SceneInfo::SceneReady();
    sceneReady = true;

    // Live fights against players, test attacks included, are recorded. The header repeats the
    // five-section layout of a reply, which lets this same method read it on playback. Aliases are
    // stored encoded because the replay branch above decodes them.
    if (!mission && !replay) {
        auto attacker = attackerRecord;
        defenderRecord[kAlias] =
            NetRequest::EncodeAliasForReplay(NetRequest::ReplaceSpecialDelims(defenderRecord[kAlias]));
        attacker[kAlias] = NetRequest::EncodeAliasForReplay(NetRequest::ReplaceSpecialDelims(attacker[kAlias]));
        ReplayRecorder::PrepareForNewRecording(sections[0] + "@" + sections[1] + "@" + joinFields(defenderRecord) +
                                               "@" + sections[3] + "@" + joinFields(attacker));
    }
    // A recording without a sixth section plays back as an empty list of events.
    if (replay) ReplayRecorder::PrepareForNewPlayback(sections.size() > 5 ? sections[5] : std::string());
    if (mission) {
        // Storages that start empty meet their objectives before the first step.
        if (missionStoragesEmpty_) {
            PotentialObjectiveFulfilled("loot_resources");
            PotentialObjectiveFulfilled("standard");
        }
        ShowMissionChatMessage(0);
    }
}

// Spreads the stakes over a player's network. The Core takes up to half, limited by its capacity,
// and the rest goes to databases and mixers. With 1000 gold and room for 300 in the Core, 700 is
// left; databases holding 1000 and 3000 then get 175 and 525.
void NetFightControls::putLootAtStake() {
    NetNode* core = NetNodeManager::coreNode();
    auto* coreProps = core ? storageOf<NetNodeSpecialFightProperties_Core>(*core) : nullptr;
    float coreGold = 0, coreBc = 0;
    if (coreProps) {
        coreGold = std::min(0.5f * goldAtStake, coreProps->GetMaxCapacityGold());
        coreBc = std::min(0.5f * bcoinsAtStake, coreProps->GetMaxCapacityBitcoin());
        coreProps->SetUsedCapacity(coreGold, coreBc);
    }
    auto spread = [](NetNodeType type, float amount) {
        float sum = 0;
        for (auto& ref : NetNodeManager::allNodes)
            if (NetNode* nn = ref.get(); nn && nn->nodeType() == type)
                if (auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn))
                    sum += s->GetMaxCapacity();
        // With no storage of this type, or none with capacity, there is nothing to divide by, and
        // this share is left out of the loot.
        if (sum <= 0) return;
        for (auto& ref : NetNodeManager::allNodes)
            if (NetNode* nn = ref.get(); nn && nn->nodeType() == type)
                if (auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn))
                    s->SetUsedCapacity(amount * s->GetMaxCapacity() / sum);
    };
    spread(NetNodeType::Database, goldAtStake - coreGold);
    spread(NetNodeType::BitcoinMixer, bcoinsAtStake - coreBc);
    // Farms and mines take nothing from the stakes; their content is estimated from production
    // over time. That is why they are handled apart from the spread above.
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn || (nn->nodeType() != NetNodeType::Farm && nn->nodeType() != NetNodeType::BitcoinMine)) continue;
        auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn);
        if (!s) continue;
        float perHour = 0;
        if (!nn->buildingInProgress) {
            const auto& column = nn->nodeType() == NetNodeType::Farm
                                     ? NetNodeSettings::nodeProps_Farm().productionPerHour
                                     : NetNodeSettings::nodeProps_BitcoinMine().productionPerHour;
            const int level = nn->level();
            // Levels count from 1, so level 1 reads the first column entry. A level outside the
            // table, like a node still being built, leaves the rate at 0 and the storage empty.
            if (level >= 1 && static_cast<size_t>(level) <= column.size())
                perHour = static_cast<float>(column[static_cast<size_t>(level - 1)]);
        }
        // Three tenths of the output for the build time in seconds, capped by capacity. A build
        // time of -7200 at 100 per hour gives 0.3 * 7200 * 100 / 3600 = 60; the sign does not
        // matter.
        s->SetUsedCapacity(std::min(s->GetMaxCapacity(), 0.3f * std::fabs(nn->buildTime()) * perHour / 3600.0f));
    }
}

// Fills a mission's storages with fixed amounts instead of stakes. Must run after BuildNet, and
// before PrepareNet adds up the loot and tests missionStoragesEmpty_.
void NetFightControls::putMissionStorages() {
    MissionManager::MissionLogPtr log =
        AttackInfo::mission ? MissionManager::GetLogForMission(AttackInfo::mission->missionId) : nullptr;
    bool anyLoot = false;
    for (auto& ref : NetNodeManager::allNodes) {
        NetNode* nn = ref.get();
        if (!nn) continue;
        auto* s = storageOf<NetNodeSpecialFightProperties_NodeWithDownloadableStorage>(*nn);
        if (!s) continue;
        // In a mission the build time field carries the amount stored. If the mission log has an
        // entry for the node's serverId, that amount replaces it, and a node under construction
        // holds nothing in either case.
        int amount = static_cast<int>(std::fabs(nn->buildTime()));
        if (log)
            if (auto it = log->nodesCurrencies.find(nn->serverId); it != log->nodesCurrencies.end())
                amount = it->second;
        if (nn->buildingInProgress) amount = 0;
        if (nn->nodeType() == NetNodeType::Core) {
            // The Core packs two currencies into one number: 1234 means 12 gold and 34 bitcoins.
            // Its content does not set anyLoot, so missionStoragesEmpty_ speaks only of the other
            // storages.
            if (auto* core = dynamic_cast<NetNodeSpecialFightProperties_Core*>(s))
                core->SetUsedCapacity(static_cast<float>(amount / 100), static_cast<float>(amount % 100));
        } else {
            s->SetUsedCapacity(static_cast<float>(amount));
            if (amount > 0) anyLoot = true;
        }
    }
    missionStoragesEmpty_ = !anyLoot;
}

// Loads the attacker's programs, notes the starting counts, then applies a mission's restrictions
// and extras. The steps build on one another, so the order has to stay.
void NetFightControls::prepareProgramStock(const std::vector<std::string>& sections) {
    NetProgramManager::ClearProgramRecords();
    for (const auto& record : Delimited::split(sections[3], ';')) {
        // Skips the empty piece that a closing ';' leaves behind after the split.
        if (record.size() <= 1) continue;
        const auto fields = Delimited::split(record, ',');
        NetProgramType type = NetProgramType::Empty;
        // A record of a type this client does not know is skipped, never taken for another type.
        if (fields.size() < 3 ||
            !NetProgramTypeUtils::GetNetProgramTypeById(Delimited::parseInt(fields[2]).value_or(-1), type))
            continue;
        NetProgramManager::AddProgramRecord(type, &record);
    }
    numProgramsAtStart.clear();
    const auto compiled = NetProgramManager::GetCompiledProgramsList();
    for (const auto& rec : compiled)
        numProgramsAtStart[rec->programType] = rec->numberCompiled();
    // Holds the first compiled program as "type id,count;", so 12 programs of type id 4 give
    // "4,12;". It is taken before a mission may set the counts to zero, and an empty stock leaves
    // the former text unchanged.
    if (!compiled.empty())
        fallbackUpdatedProgramsCountsString =
            std::to_string(NetProgramTypeUtils::GetNetProgramTypeId(compiled.front()->programType)) + "," +
            std::to_string(compiled.front()->numberCompiled()) + ";";

    if (!AttackInfo::isMission) return;
    // The player's own counts are zeroed before the mission's programs are added below. The other
    // way round, the programs the mission grants would be lost too.
    if (playerProgramsForbidden) {
        for (const auto& rec : compiled) {
            rec->setNumberCompiled(0);
            numProgramsAtStart[rec->programType] = 0;
        }
    }
    // In a mission, section 2 lists granted programs as type id, count and an optional level:
    // "7,5,3" grants five of type id 7 at level 3. Records with an unreadable count or an unknown
    // type are passed over.
    for (const auto& record : Delimited::split(NetRequest::ReplaceSpecialDelims(sections[2]), ';')) {
        if (record.size() <= 1) continue;
        const auto fields = Delimited::split(record, ',');
        NetProgramType type = NetProgramType::Empty;
        const auto count = fields.size() >= 2 ? Delimited::parseInt(fields[1]) : std::nullopt;
        if (!count || !NetProgramTypeUtils::GetNetProgramTypeById(Delimited::parseInt(fields[0]).value_or(-1), type))
            continue;
        NetProgramManager::AddAnonymousCompiledPrograms(type, *count);
        auto rec = NetProgramManager::GetProgramRecord(type);
        if (!rec) continue;
        if (fields.size() >= 3 && !fields[2].empty()) {
            if (auto level = Delimited::parseInt(fields[2])) {
                rec->setEvolveTime(0);
                rec->setLevel(*level);
            }
        } else if (playerProgramsForbidden) {
            rec->setEvolveTime(0);
            rec->setLevel(1);
        }
    }
}

} // namespace zq
