#pragma once
// The target panel of the world scene: the network or mission that the player clicked on the globe, what a hack
// of it could take, the reputation at stake, the target's shield, and the button that starts the hack.
#include <any>
#include <memory>
#include <string>

#include "core/protocol/NetRequest.h"
#include "core/text/ML.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class Mission;
class Ngui_Universal_DelegateButton;
class SceneObject;
class Sprite;

class Ngui_World_FullNetInfo : public Component {
public:
    Ref<SceneObject> UserGO, MissionGO;
    Ref<Label> levelAndNameLabel, countryNameLabel, availableGoldLabel, availableBitcoinsLabel, usersReputationLabel,
        missionDescription;
    Ref<Ngui_Universal_DelegateButton> connectButton;
    Ref<SceneObject> shieldProtection;
    Ref<Label> shieldTimeLabel;
    Ref<Ngui_Universal_DelegateButton> declineMissionButton;
    // The flag beside the country's name.
    Ref<Sprite> countryFlag;

    bool isMission = false;
    std::shared_ptr<Mission> mission;
    int netId = -1;
    std::string netName;
    float remainingShieldTimeWhenUpdated = 0;
    double timeWhenRemainingShieldTimeUpdated = 0;
    ML::TimeUnits lastUsedVals{};

    // Seconds, never below 0.
    float remainingShieldTime() const;
    void setRemainingShieldTime(float seconds);

    void ShowBeforeLoading(int netId, int level, const std::string& name, int countryId, float remainingShield);
    void SetInfo_UsersNet(const std::string& details);
    void SetInfo_Mission(const std::shared_ptr<Mission>& mission);
    void ShowShieldIfNeeded();
    void ConnectToNet();
    void DeclineMission();
    void ProcessNetResult_RemoveShieldAndConnect(const std::string& res, const NetRequestException* exc,
                                                 const std::any& misc);

    // Gold and B-coins that a won hack could take from a target details text, before rounding: what its
    // storages hold plus what its Farms and Mines produced, times the share a fight can take.
    static std::pair<float, float> EstimatedLoot(const std::string& details);
    // The loot written as the panel shows it: the nearest whole number, halves to even.
    static int RoundLoot(float amount);

protected:
    void start() override;
    void frame() override;

private:
    void StartFight(bool isMissionFight, int targetId);
    void ShowCountry(int countryId);
};

} // namespace zq
