/*
 * Fills the scene's skins with table values, works out which background and node skin are active,
 * and applies the background one to the scene. On creation the single instance reads the table and
 * sorts its lists; start then picks the combination for the scene type, stores the active skins in
 * statics and repaints. Purchases arrive separately and only set marks on the skins in the lists.
 * The static methods also work without an instance, on empty lists.
 */
#include "services/skins/SkinManager.h"

#include <algorithm>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "core/util/StableSort.h"
#include "devtools/MissionEditInfo.h"
#include "fight/AttackInfo.h"
#include "platform/core/Log.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "services/skins/SkinPreviewControls.h"
#include "shell/start/SceneInfo.h"
#include "world/Mission.h"

namespace zq {

namespace {

constexpr int kSkinsPerKind = 100;

bool isBackground(const SkinInfo& s) {
    return s.serverId < SkinInfo::kFirstNodesSkinServerId;
}

template <class List> auto findByServerId(const List& list, int serverId) -> typename List::value_type {
    for (const auto& s : list)
        if (s && s->serverId == serverId) return s;
    return nullptr;
}

template <class List> auto findBySkinId(const List& list, int skinId) -> typename List::value_type {
    for (const auto& s : list)
        if (s && s->SkinId() == skinId) return s;
    return nullptr;
}

// Returned by reference when there is no instance, so callers can loop over the lists without a
// null check.
const std::vector<std::shared_ptr<BckgSkinInfo>> kNoBckgSkins;
const std::vector<std::shared_ptr<NodesSkinInfo>> kNoNodesSkins;

} // namespace

std::string SkinInfo::skinName() const {
    return Unicode::toUpper(ML::Text(skinNameTextIdentifier));
}

bool SkinInfo::EnoughRepForPurchase() const {
    return PlayerInfo::maxReputation >= repNeeded;
}

bool SkinInfo::CurrentlyInUse() const {
    // The player's skinId holds both kinds: with 305, background skin 3 is in use, and so is the
    // node skin with server id 105, whose skin id is 5.
    int part = isBackground(*this) ? PlayerInfo::skinId / kSkinsPerKind : PlayerInfo::skinId % kSkinsPerKind;
    return SkinId() == part;
}

bool SkinInfo::Unlocked() const {
    // Wider than AlreadyOwned: enough reputation or being in use unlocks a skin without making it
    // owned.
    return SkinId() == 0 || purchased || EnoughRepForPurchase() || CurrentlyInUse();
}

bool SkinInfo::AlreadyOwned() const {
    return SkinId() == 0 || purchased;
}

const std::vector<std::shared_ptr<BckgSkinInfo>>& SkinManager::bckgSkins() {
    return instance ? instance->bckgSkins_inspector : kNoBckgSkins;
}

const std::vector<std::shared_ptr<NodesSkinInfo>>& SkinManager::nodesSkins() {
    return instance ? instance->nodesSkins_inspector : kNoNodesSkins;
}

void SkinManager::setActSkinId(int combination) {
    actSkinId_internal = combination;
    // Combination 305 looks up background skin 3 and node skin 5. An id that is not in its list
    // leaves that active skin null.
    actBckgSkin = findBySkinId(bckgSkins(), combination / kSkinsPerKind);
    actNodesSkin = findBySkinId(nodesSkins(), combination % kSkinsPerKind);
}

void SkinManager::onCreate() {
    if (instance && instance.get() != this) {
        // Destroying the object does not stop this call, and the flag keeps start() from
        // refreshing the skins a second time on behalf of the duplicate.
        duplicate_ = true;
        object().destroy();
        return;
    }
    instance = this;
    // Must come before the sorting, which uses the prices read from the table. Skins of equal
    // price keep their order in the list.
    Init();
    auto byPrice = [](const auto& a, const auto& b) { return a->price < b->price; };
    StableSort(bckgSkins_inspector.begin(), bckgSkins_inspector.end(), byPrice);
    StableSort(nodesSkins_inspector.begin(), nodesSkins_inspector.end(), byPrice);
}

void SkinManager::start() {
    if (!duplicate_) RefreshActSkin(-1);
}

void SkinManager::onDestroy() {
    // A duplicate must not clear the reference to the manager that is in charge. The active skins
    // are left as they are.
    if (instance.get() == this) instance = nullptr;
}

// Without a table the skins keep the scene's prices and reputation needs. A record "105,x,20,300"
// gives the skin with server id 105 a price of 20 and a need of 300; field 1 is not read. Records
// for ids in neither list are skipped.
void SkinManager::Init() {
    std::optional<std::string> table = Persistence::GetSkinsInfo();
    if (!table || table->empty()) {
        Persistence::SetOtherTablesSavedVersion(-1);
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::OtherTables);
        return;
    }
    DelimitedText rows(*table, ';', "skin table");
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows.view(i).size() <= 1) continue;
        DelimitedText f(rows.view(i), ',', "skin record");
        int id = f.intOr(0, -1);
        std::shared_ptr<SkinInfo> skin = findByServerId(bckgSkins_inspector, id);
        if (!skin) skin = findByServerId(nodesSkins_inspector, id);
        if (!skin) continue;
        // A record whose numbers cannot be read keeps the scene's values.
        skin->price = f.intOr(2, skin->price);
        skin->repNeeded = f.intOr(3, skin->repNeeded);
    }
}

void SkinManager::RefreshActSkin(int forceChangeSkinToId) {
    int combination = forceChangeSkinToId;
    if (combination < 0) {
        SceneType scene = SceneInfo::GetSceneType();
        if (scene == SceneType::MissionEditor_Administration || scene == SceneType::MissionEditor_CountrySelect)
            combination = MissionEditInfo::mission ? MissionEditInfo::mission->skin : 0;
        else if (scene == SceneType::SkinPreview)
            combination = SkinPreviewControls::skinId;
        else if (SceneTypeMethods::PureFight(scene))
            combination = AttackInfo::targetSkinId;
        else
            combination = PlayerInfo::skinId;
    }
    // The active skin has to be set first, since RefreshBckgSkin paints whatever actBckgSkin
    // holds.
    setActSkinId(combination);
    if (instance) instance->RefreshBckgSkin();
}

void SkinManager::RefreshBckgSkin() {
    const BckgSkinInfo* skin = actBckgSkin.get();
    if (backgroundSphere) {
        std::string path = skin ? skin->backgroundSphereMaterialInResourcesPath : std::string();
        // An unchanged path keeps the loaded material; a null material is asked for again on each
        // refresh, even for the same path.
        if (!actBckgMat || actBckgMatStr != path) {
            // Only one background material is held at a time: the old one goes before the new one loads.
            backgroundSphere->setSharedMaterial(nullptr);
            // The sphere and actBckgMat each share ownership, so both must let go before the old
            // material can be freed.
            actBckgMat.reset();
            actBckgMat = loadResourceMaterial ? loadResourceMaterial(path) : nullptr;
            actBckgMatStr = path;
        }
        backgroundSphere->setSharedMaterial(actBckgMat);
    }
    // With no active background skin the sphere has been updated, but disc, globe, labels and
    // particles keep their present look.
    if (!skin) return;
    if (cameraDisc) cameraDisc->setSharedMaterial(skin->cameraDisc);
    if (globe) {
        std::vector<Drawable*> renderers;
        globe->getComponentsInChildren(renderers, true);
        // Each material slot gets the globe material; a drawable that reports no materials still
        // gets slot 0.
        for (Drawable* r : renderers)
            for (int slot = 0; slot < std::max(1, r->materialCount()); ++slot)
                r->setSharedMaterial(skin->globe, slot);
    }
    for (const Ref<Label>& l : labelsToRecolor)
        if (l) l->setColor(skin->labelsColor);
    if (alreadyCreatedParticles) alreadyCreatedParticles->destroy();
    // Cleared here because a skin without a particle template creates no replacement.
    alreadyCreatedParticles = nullptr;
    if (skin->particlesTemplate) {
        SceneObject& p = skin->particlesTemplate(nullptr);
        p.setPosition({0, 0, 0});
        p.setRotation({1, 0, 0, 0});
        alreadyCreatedParticles = &p;
    }
}

// "3;105;" marks background skin 3 and the node skin with server id 105. Marks are only added,
// never removed; empty entries and unknown ids are passed over.
void SkinManager::UpdateAlreadyPurchasedSkins(const std::string& skinsPurchased) {
    DelimitedText ids(skinsPurchased, ';', "bought skins");
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids.view(i).empty()) continue;
        int id = ids.intOr(i, -1);
        if (id < 0) {
            Log::warning("bought skin id is not a number: {}", ids.view(i));
            continue;
        }
        std::shared_ptr<SkinInfo> skin = findByServerId(bckgSkins(), id);
        if (!skin) skin = findByServerId(nodesSkins(), id);
        if (skin) skin->purchased = true;
    }
}

// Compares the sum of the unlocked skin ids with the saved one: background skin 3 and node server
// id 105 give 3 + 5 = 8. Saving the new sum makes the next call return false until the sum
// changes; free skins add 0.
bool SkinManager::PerformNewSkinUnlockedTest() {
    int sum = 0;
    for (const auto& s : bckgSkins())
        if (s->Unlocked()) sum += s->SkinId();
    for (const auto& s : nodesSkins())
        if (s->Unlocked()) sum += s->SkinId();
    if (sum == 0 || sum == Persistence::GetUnlockedSkinsSum()) return false;
    Persistence::SetUnlockedSkinsSum(sum);
    return true;
}

} // namespace zq
