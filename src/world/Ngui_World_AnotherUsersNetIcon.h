#pragma once
// The icons of the globe. An icon stands on the globe at a headquarters (its own object, under the scene's 3D
// icon root); its pin and its name label are widgets of the scene's UI: the pin over the icon's point, the label
// in one of two columns at the screen's edges, where the world scene lays it out each frame, joined to the pin by
// a thin line. A target icon names another player's network, a mission icon a mission, a country label a country.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Canvas.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class Camera;
class DrawNetEdge;
class Label;
class Material;
class Mission;
class Ngui_World_AnotherUsersDetails;
class SceneObject;
class Sprite;

class Ngui_World_AnotherUsersNetIcon : public Component {
public:
    Ref<Sprite> sprite;
    std::string spriteNameForLevels;
    Ref<Label> netNameLabel;
    Ref<Label> netLevelLabel;
    // The pin over the icon shows the level as well.
    Ref<Label> pinLevelLabel;
    Ref<Ngui_World_AnotherUsersDetails> usersDetails;
    Ref<SceneObject> iconParent;
    Ref<Sprite> levelRingBckg, netLabelBckg;
    // The line is drawn behind the globe once the icon's normal turns further from the camera than this.
    float cosValue = 0;
    Rect detailsRect;
    int countryId = 0;
    int playerId = -1;
    // Longitude x, latitude y, degrees.
    glm::vec2 playerHqPos{0};
    float remainingShieldTimeWhenUpdated = 0;
    double timeWhenRemainingShieldTimeUpdated = 0;
    std::shared_ptr<Material> lineMaterial;
    uint32_t lineLayer = 0;
    Ref<DrawNetEdge> line;
    // The widgets of the scene's UI that belong to this icon (pin and label); they go with it.
    Ref<SceneObject> pinObject;
    // The line ends at the pin rather than at the icon's point: for a pin that steps aside from its point and
    // stands on no stalk (a mission's diamond).
    bool lineEndsAtThePin = false;
    // While the target panel shows this icon's network or mission, its label takes this face (when set) and its
    // texts this colour, so that the player sees which one is chosen.
    std::string chosenLabelSprite;
    glm::vec4 chosenTextColor{0, 0, 0, 1};

    static inline Ref<Camera> cam;
    static inline Ref<SceneObject> camTransform;
    static inline float globeRadius = 8.875f;

    // Screen pixels of the laid-out label.
    glm::vec2 pos() const { return pos_internal; }
    void setPos(glm::vec2 p);
    const std::string& nick() const { return nickValue; }
    void setNick(const std::string& value);
    int netLevel() const { return netLevel_internal; }
    void setNetLevel(int value);
    // Seconds, never below 0.
    float remainingShieldTime() const;
    void setRemainingShieldTime(float seconds);
    // The icon lies on the far side of the globe, as the static camera sees it.
    bool OnFarSide() const;
    // While something of the scene's UI covers the laid-out label (the open target panel), the label and its line
    // give way.
    bool labelCovered = false;

    virtual void Reskin();
    virtual void Clicked();
    // The target panel shows this icon's network.
    virtual bool OnTargetPanel() const;

    // Finds the static camera and globe radius of the current scene, once per scene.
    static void FindCamera();

protected:
    void start() override;
    void lateFrame() override;
    void onDestroy() override;

private:
    void ShowChosen(bool chosen);

    glm::vec2 pos_internal{0};
    std::string nickValue;
    int netLevel_internal = -1;
    bool chosen_ = false;
    // The label's own face and text colours, for when it is no longer chosen.
    std::string labelSprite_;
    glm::vec4 nameColor_{1}, levelColor_{1};
};

class Ngui_World_MissionNetIcon : public Ngui_World_AnotherUsersNetIcon {
public:
    const std::shared_ptr<Mission>& mission() const { return mission_; }
    // Puts the faction's picture under iconParent.
    void setMission(std::shared_ptr<Mission> m);

    void Reskin() override;
    void Clicked() override;
    bool OnTargetPanel() const override;

private:
    std::shared_ptr<Mission> mission_;
};

class Ngui_CountrySelect_CountryLabel : public Ngui_World_AnotherUsersNetIcon {
public:
    Ref<Label> label;
    const std::string& countryName() const { return countryName_internal; }
    void setCountryName(const std::string& name);

    void Clicked() override;

private:
    std::string countryName_internal;
};

// The floating name label of an icon: it glides toward the laid-out position and passes its clicks to the icon.
class Ngui_World_AnotherUsersDetails : public Component {
public:
    float positionLerpSpeed = 2.5f;
    // 0: every label keeps one size; 1: far labels look smaller, as deep as their icons.
    float sizeVariance = 0;
    Ref<Ngui_World_AnotherUsersNetIcon> usersNet;
    Ref<SceneObject> myTransform;

    void Clicked();
    // The label stands still where it is laid out, rather than on its way there or following a turning globe.
    bool atItsPlace() const;

protected:
    void onCreate() override;
    void frame() override;

private:
    glm::vec2 lastTarget_{0};
    bool still_ = false;
};

} // namespace zq
