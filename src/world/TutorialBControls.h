#pragma once
// The second tutorial, in the player's own network: the player buys a first security node (the Sentry), waits
// for it to be built, and watches a short staged attack on the network. The staged fight is not the hack's
// simulation: it keeps its own health and shot timers and its own rule for what an arriving packet does, and
// borrows only the packets, the fight clock and the node looks of the real fight. Clicks select nothing here.
#include <memory>
#include <string>
#include <vector>

#include "administration/NetAdministrationControls.h"
#include "core/util/Tuples.h"
#include "programs/NetProgramType.h"
#include "world/TutorialPhases.h"

namespace zq {

class Material;
class NetPacket;

class TutorialBControls : public NetAdministrationControls, public TutorialPhases {
public:
    TutorialBControls();

    // The attacker material that node models take where a model piece has none of its own.
    std::shared_ptr<Material> attackerNodeMaterial;

    Ref<Ngui_Universal_DelegateButton> nodesShopButton;
    // Effects spawned at a node that changes side (pool names, as the hack's effects), and the sounds of it.
    std::string affiliationChangedToAttacker = "affiliationChangedToAttacker",
                affiliationChangedToDefender = "affiliationChangedToDefender";
    std::string affiliationChangedSound_ToAttacker, affiliationChangedSound_ToDefender;
    std::string bruteForceStartSound, fightWonSound;
    Ref<SceneObject> brutePhaseBeginAlarm;
    std::string playlistControllerName = "PLCtrl";
    std::string duringFightPlaylistName = "Playlist_Fight";
    std::string duringFightClipName = "Music_Fight_Brute_var2_partB";
    std::string afterFightPlaylistName = "Playlist_Admin";
    int defenderNodesHealth = 100;
    int neutralNodesHealth = 8;
    int attackerNodesHealth = 8;
    std::vector<Ref<NetPacket>> activePackets;
    // Per node of the staged fight: the node, its health, its shot timer in seconds.
    std::vector<Triplet<Ref<NetNode>, int, float>> nodesFightStatus;

    void TutorialAdvance(int toValue = -1);
    NetPacket* SendPacketTo(NetNode& startNN, NetNode& targetNN, const std::string& packetTemplate, float packetDamage,
                            float packetTravelTime, DamageSourceType damageSourceType, float suBufferDamage);
    void PacketArrivalFunc(NetPacket& packet, NetNode* targetNode);
    static bool NodeIsFinishedBuilding(NetNodeType type);

protected:
    void start() override;
    void NetworkNodesStateChangedImpl() override;
    void frame() override;
    void fixedStep() override;
    void SelectNodeImpl(NetNode* node, bool playSelectSound) override;
    void DeselectAllNetNodesImpl() override;
    void BuyAndBuildNewNodeImpl(NetNodeType nodeType, NodeConstructionBlocker constructionBlocker,
                                int inTutorialGlobalPhaseIdentifier) override;
    NetNode* FindNodeToConnectNewNodeTo(NetNodeType newNodeType) override;

private:
    Routine TutorialAction(int phase);
    Routine FightSetUp();
    Routine FadeOutWorms();
    void StepScriptedFight(float deltaTime);
    void SetFirewall(NetNode& node, int health, int maxHealth);
    // The staged fight's look of a node: its firewall bar (none on a Connection) and an empty level label.
    void ShowFightLook(NetNode& node);
    Triplet<Ref<NetNode>, int, float>* StatusOf(const NetNode* node);
    bool phasesStarted_ = false;
};

} // namespace zq
