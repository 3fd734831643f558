#pragma once
// The headquarters scene: the player taps a country on the globe to move the network's headquarters there and
// pays the move price in credits. The scene is revealed once the player's info and the price are in; a confirmed
// move, a cancel or too few credits make it uneditable, and it leaves for the world scene.
#include <any>
#include <string>

#include <glm/glm.hpp>

#include "core/protocol/NetRequest.h"
#include "platform/scene/Ref.h"
#include "shell/start/SceneControls.h"

namespace zq {

class CameraManipulation_final01;
class Label;
class Ngui_CountrySelect_CountryLabel;
class Ngui_Universal_DelegateButton;
class ProcessingIndicator;
class SceneObject;
class Sprite;

class CountrySelectControls : public SceneControls {
public:
    float labelMidPullStrength = 0.25f;
    std::string hqPlacementSound;
    Ref<Label> hqMovePriceLabel;
    Ref<ProcessingIndicator> waitingForServerResponseIndicator;
    Ref<Ngui_Universal_DelegateButton> confirmButton;
    Ref<Ngui_Universal_DelegateButton> cancelButton;
    Ref<CameraManipulation_final01> mainCameraObject;
    Ref<SceneObject> uiRoot3D;
    Ref<Ngui_CountrySelect_CountryLabel> countryLabel;
    // The flag on the country label.
    Ref<Sprite> countryFlag;
    float globeRadius_inspector = 8.875f;
    Ref<SceneObject> hqIndicator;
    // Credits.
    int hqMovePrice = 256;
    bool priceReady = false;
    bool playerInfoReady = false;
    bool hqUneditable = false;

    static CountrySelectControls* instance() { return instance_.get(); }
    // Longitude x, latitude y, degrees.
    static inline glm::vec2 hqLocationSelected{0};
    static inline int countrySelected = -1;

    static float globeRadius();
    static void CenterToPlayersHq();
    static void CenterTo(float longitude, float latitude);
    void RepositionHQIndicator();
    void ConfirmCountry();
    void CancelButtonDelegate();

    // `creditsChangesWhenSent`: the count of credit changes (PlayerInfo::balanceChanges) when the request went out.
    void ProcessNetResult_getPlayerInfo(const std::string& res, const NetRequestException* exc,
                                        int creditsChangesWhenSent);
    void ProcessNetResult_getHQMovePrice(const std::string& res, const NetRequestException* exc);
    void ProcessNetResult_MoveHQLocation(const std::string& res, const NetRequestException* exc);

    // A picked point is kept in thousandths of a degree.
    static glm::vec2 RoundToThousandths(glm::vec2 lonLat);

protected:
    void onCreate() override;
    void start() override;
    void frame() override;
    void fixedStep() override;

private:
    void PickAt(glm::vec2 screenPoint);
    static inline Ref<CountrySelectControls> instance_;
};

} // namespace zq
