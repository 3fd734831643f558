// Picking a node where the player sees it, under a camera that looks down at a low slant.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "NetworkFixture.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"

namespace zq::test {
namespace {

constexpr int kEverySide = 7;

class PickingTest : public NetworkFixture {
protected:
    // A node with the fight's pick sphere: 2.5 units wide, 1.7 above the node's foot.
    NetNode& place(glm::vec3 at) {
        NetNode& n = NetBuilder::CreateNode(at);
        n.object().addComponent<SphereCollider>(glm::vec3(0, 1.7f, 0), 2.5f);
        n.myCollider = n.object().getComponent<Collider>();
        n.setNodeType(NetNodeType::Farm);
        n.Init();
        return n;
    }
    // The camera 150 units from the origin, 29 degrees down, through a long lens.
    Camera& camera() {
        SceneObject& eye = Engine::createObject("Camera");
        const glm::quat down = glm::angleAxis(glm::radians(29.0f), glm::vec3(1, 0, 0));
        eye.setRotation(down);
        eye.setPosition(-(down * glm::vec3(0, 0, 1)) * 150.0f);
        auto& c = eye.addComponent<Camera>();
        c.setFieldOfView(20);
        return c;
    }
    static glm::vec2 seen(const Camera& c, const NetNode& n) {
        return glm::vec2(c.worldToScreenPoint(n.myCollider->worldBounds().center));
    }
};

TEST_F(PickingTest, ATapPicksTheFigureNearestToItAndTheFrontOneWhereTwoAreAsNear) {
    enterScene(SceneType::Administration);
    Camera& c = camera();
    NetNode& front = place({0, 0, 0});
    NetNode& back = place({0, 0, 5});
    NetNode& aside = place({30, 0, 0});
    // The back node's centre lies within the front node's sphere as the camera sees it: the ray's first hit is the
    // front node, yet the tap is nearest to the back one.
    ASSERT_EQ(NetNodeManager::GetNetNodeOnScreenPosition(seen(c, back), false, kEverySide), &front);
    EXPECT_EQ(NetNodeManager::GetNetNodeSeenNearestToScreenPosition(seen(c, back), kEverySide), &back);
    EXPECT_EQ(NetNodeManager::GetNetNodeSeenNearestToScreenPosition(seen(c, front), kEverySide), &front);
    EXPECT_EQ(
        NetNodeManager::GetNetNodeSeenNearestToScreenPosition((seen(c, front) + seen(c, back)) / 2.0f, kEverySide),
        &front);
    EXPECT_EQ(NetNodeManager::GetNetNodeSeenNearestToScreenPosition(seen(c, aside) + glm::vec2(4, -6), kEverySide),
              &aside);
    // Between the figures, on none of them.
    EXPECT_EQ(
        NetNodeManager::GetNetNodeSeenNearestToScreenPosition((seen(c, front) + seen(c, aside)) / 2.0f, kEverySide),
        nullptr);
    // A side outside the mask is never picked.
    const int attacker = static_cast<int>(FightAffiliation::Attacker);
    ASSERT_NE(back.fightCtrl->affiliation, FightAffiliation::Attacker);
    EXPECT_EQ(NetNodeManager::GetNetNodeSeenNearestToScreenPosition(seen(c, back), attacker), nullptr);
}

} // namespace
} // namespace zq::test
