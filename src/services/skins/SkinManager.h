#pragma once
// The scene's skins: both lists with their prices and reputation needs from the skin table, the bought ones
// from the administration load, the active combination of the scene, and the background skin applied to the
// sphere, camera disc, globe, labels and particles. Node and edge visuals read the active skins directly; they
// stay set after their scene has ended.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "services/skins/BckgSkinInfo.h"
#include "services/skins/NodesSkinInfo.h"
#include "services/skins/SkinInfo.h"

namespace zq {

class Drawable;
class Label;
class SceneObject;

class SkinManager : public Component {
public:
    Ref<Drawable> backgroundSphere;
    Ref<Drawable> cameraDisc;
    Ref<SceneObject> globe;
    std::vector<Ref<Label>> labelsToRecolor;
    std::vector<std::shared_ptr<BckgSkinInfo>> bckgSkins_inspector;
    std::vector<std::shared_ptr<NodesSkinInfo>> nodesSkins_inspector;
    std::string actBckgMatStr;
    std::shared_ptr<Material> actBckgMat;
    Ref<SceneObject> alreadyCreatedParticles;

    static inline Ref<SkinManager> instance;
    static inline std::shared_ptr<BckgSkinInfo> actBckgSkin;
    static inline std::shared_ptr<NodesSkinInfo> actNodesSkin;
    static inline int actSkinId_internal = -1;

    // Loads a background sphere's material from the built-in resources by path; set by the app. Null: none.
    using MaterialLoader = std::function<std::shared_ptr<Material>(const std::string& path)>;
    static inline MaterialLoader loadResourceMaterial;

    static const std::vector<std::shared_ptr<BckgSkinInfo>>& bckgSkins();
    static const std::vector<std::shared_ptr<NodesSkinInfo>>& nodesSkins();
    static int actSkinId() { return actSkinId_internal; }
    // Also chooses the active skins of both kinds.
    static void setActSkinId(int combination);
    static int actBckgSkinId() { return actSkinId_internal / 100; }
    static int actNodesSkinId() { return actSkinId_internal % 100; }

    // A negative value takes the combination the scene shows (the target's in a fight, the player's elsewhere).
    static void RefreshActSkin(int forceChangeSkinToId);
    static void UpdateAlreadyPurchasedSkins(const std::string& skinsPurchased);
    // True once after the set of unlocked skins has grown.
    static bool PerformNewSkinUnlockedTest();

    void Init();
    void RefreshBckgSkin();

protected:
    void onCreate() override;
    void start() override;
    void onDestroy() override;

private:
    bool duplicate_ = false;
};

} // namespace zq
