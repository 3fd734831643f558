/*
 * Checks ray casts against sphere and box colliders placed at known points, so that distances,
 * points and normals can be worked out by hand. Each test builds its own objects through Engine
 * and then changes layer, scale or active state between casts to see the answer change.
 */
#include "platform/physics/Physics.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/SceneObject.h"
#include "support/EngineFixture.h"

namespace zq::test {
namespace {

class PhysicsTest : public EngineFixture {};

TEST_F(PhysicsTest, RaycastGivesTheNearestObjectAndPointOnTheMaskedLayers) {
    auto& far = Engine::createObject("far");
    far.setPosition({0, 0, 10});
    far.addComponent<SphereCollider>(glm::vec3(0), 1.f);
    auto& nearBox = Engine::createObject("near");
    nearBox.setPosition({0, 0, 5});
    // Scale 2 turns the unit box into one reaching from z 4 to 6, so its front face is 4 away and
    // its normal points back along the ray.
    nearBox.setLocalScale({2, 2, 2});
    nearBox.addComponent<BoxCollider>(glm::vec3(0), glm::vec3(1));
    Ray ray{{0, 0, 0}, {0, 0, 1}};

    auto hit = Physics::raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &nearBox);
    EXPECT_NEAR(hit->distance, 4, 1e-4f); // scaled box: half size 1
    EXPECT_NEAR(hit->point.z, 4, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1, 1e-4f);
    EXPECT_EQ(Physics::raycastAll(ray).size(), 2u);

    // With the box on the ignored layer, the ray reaches the sphere of radius 1 at 10 - 1 = 9. A
    // limit of 8.5 stops short of it, and a mask with just the UI layer leaves it out.
    nearBox.setLayer(Layers::kIgnoreRaycast);
    hit = Physics::raycast(ray);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &far);
    EXPECT_NEAR(hit->point.z, 9, 1e-4f);
    EXPECT_FALSE(Physics::raycast(ray, 8.5f));
    EXPECT_FALSE(Physics::raycast(ray, 500, Layers::bit(Layers::kUi)));

    far.setActive(false);
    EXPECT_FALSE(Physics::raycast(ray));
}

TEST_F(PhysicsTest, TurnedBoxesAndMissesAndRaysFromInside) {
    auto& o = Engine::createObject("turned");
    o.setLocalEulerAngles({0, 45, 0});
    o.addComponent<BoxCollider>(glm::vec3(0), glm::vec3(2));
    // Along x the turned box reaches out to sqrt 2.
    auto hit = Physics::raycast({{-5, 0, 0}, {1, 0, 0}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.x, -std::sqrt(2.f), 1e-3f);
    // The box is 2 high, so its top is at y 1 and a ray at y 3 passes over it.
    EXPECT_FALSE(Physics::raycast({{-5, 3, 0}, {1, 0, 0}}));
    EXPECT_FALSE(Physics::raycast({{-5, 0, 0}, {-1, 0, 0}})); // pointing away
    // A ray that starts inside a box reports a hit at distance 0, not at the far wall.
    auto inside = Physics::raycast({{0, 0, 0}, {0, 1, 0}});
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->distance, 0);
    // Scaled to nothing (growing from zero): no hit rather than one at a point that is not a number.
    o.setLocalScale(glm::vec3(0));
    EXPECT_FALSE(Physics::raycast({{-5, 0, 0}, {1, 0, 0}}));
    EXPECT_FALSE(Physics::raycast({{0, 0, 0}, {0, 1, 0}}));
}

TEST_F(PhysicsTest, BoxFitsTheMeshesOfAWholeModel) {
    auto& root = Engine::createObject("model");
    root.setPosition({10, 0, 0});
    auto& part = Engine::createObject("lamp", &root);
    part.setLocalPosition({0, 2, 0});
    part.addComponent<MeshRenderer>(MeshBuilder().box({1, 1, 1}).build(), Material::create("Lit"));
    root.addComponent<MeshRenderer>(MeshBuilder().box({2, 1, 2}).build(), Material::create("Lit"));
    auto& box = root.addComponent<BoxCollider>();
    // The lamp spans y 1.5 to 2.5 and the root's own mesh -0.5 to 0.5. Together that is -0.5 to
    // 2.5: height 3 around a centre at 1, with the downward ray meeting the top at 2.5.
    ASSERT_TRUE(box.fitToMeshes());
    EXPECT_NEAR(box.center().y, 1, 1e-4f);
    EXPECT_NEAR(box.size().y, 3, 1e-4f);
    EXPECT_NEAR(box.size().x, 2, 1e-4f);
    auto hit = Physics::raycast({{10, 10, 0}, {0, -1, 0}});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 2.5f, 1e-4f);
}

} // namespace
} // namespace zq::test
