/*
 * Builds meshes with MeshBuilder and checks their geometry from raw positions, normals and
 * indices, then checks how renderers share materials. Closure is tested by summing triangle cross
 * products: on a closed, consistently wound surface they cancel, and a missing face leaves its own
 * area behind. The convex shapes also get a direction test against a point inside them, which
 * concave shapes and rings cannot pass in general. The mesh tests need no engine; the material
 * test takes it from EngineFixture because it creates scene objects.
 */
#include <gtest/gtest.h>

#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace zq::test {
namespace {

// For a solid around its centre every face points away from it, and its faces close up (area-weighted
// normals sum to nothing).
void expectClosedAndOutward(const Mesh& mesh, glm::vec3 centre, const char* what) {
    const auto& p = mesh.positions();
    const auto& n = mesh.normals();
    glm::vec3 sum(0);
    for (int s = 0; s < mesh.submeshCount(); ++s) {
        const auto& idx = mesh.indices(s);
        for (size_t i = 0; i < idx.size(); i += 3) {
            // Indices are read three at a time, and the first corner's normal stands for the whole
            // triangle. On smooth shapes that normal may lean away from the flat face, so the
            // checks below ask for agreement in sign, not equality.
            glm::vec3 a = p[idx[i]], b = p[idx[i + 1]], c = p[idx[i + 2]];
            glm::vec3 wound = glm::cross(b - a, c - a); // clockwise seen from the front
            EXPECT_GT(glm::dot(wound, n[idx[i]]), 0) << what << " winding disagrees with its normal";
            EXPECT_GT(glm::dot(n[idx[i]], (a + b + c) / 3.f - centre), -1e-4f) << what << " face points inwards";
            // The cross product is twice the triangle's area in length, hence the half. Leaving
            // out one 1 by 1 face would make the sum 1 long, far above the 1e-3 allowed for
            // rounding.
            sum += wound * 0.5f;
        }
    }
    EXPECT_LT(glm::length(sum), 1e-3f) << what << " is not closed";
}

TEST(MeshBuilderTest, PrimitivesAreClosedAndFaceOutwards) {
    struct Case {
        const char* name;
        std::function<void(MeshBuilder&)> make;
        glm::vec3 centre;
    };
    // The centre has to be a point inside the solid, not its exact centroid. The last two cases
    // cover transforms: translation comes first in the chain, so it is neither turned nor scaled
    // and the box sits around {0, 1, 0}; a scale of -1 reverses the winding, which the builder has
    // to turn back to match the normals.
    const Case cases[] = {
        {"box", [](MeshBuilder& b) { b.box({1, 2, 3}); }, {0, 0, 0}},
        {"hex prism", [](MeshBuilder& b) { b.prism(6, 1, 2); }, {0, 1, 0}},
        {"cone", [](MeshBuilder& b) { b.cone(1, 2, 8); }, {0, 0.5f, 0}},
        {"drum", [](MeshBuilder& b) { b.cylinder(1, 0.8f, 0.5f, 16); }, {0, 0.25f, 0}},
        {"sphere", [](MeshBuilder& b) { b.sphere(1, 12, 8); }, {0, 0, 0}},
        {"icosahedron", [](MeshBuilder& b) { b.icosahedron(1); }, {0, 0, 0}},
        {"octahedron", [](MeshBuilder& b) { b.octahedron(1); }, {0, 0, 0}},
        {"dodecahedron", [](MeshBuilder& b) { b.dodecahedron(1); }, {0, 0, 0}},
        {"pyramid", [](MeshBuilder& b) { b.pyramid(1, 1.5f); }, {0, 0.3f, 0}},
        {"wedge", [](MeshBuilder& b) { b.wedge({1, 1, 2}); }, {0, 0.3f, -0.3f}},
        {"turned box",
         [](MeshBuilder& b) { b.translate({0, 1, 0}).rotate(30, {1, 1, 0}).scale({1, 2, 1}).box({1, 1, 1}); },
         {0, 1, 0}},
        {"mirrored box", [](MeshBuilder& b) { b.scale({-1, 1, 1}).box({1, 1, 1}); }, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        MeshBuilder b;
        c.make(b);
        auto mesh = b.build(c.name);
        // An empty mesh would pass the helper, since its loops would not run and the sum would
        // stay zero, so this has to stop the test first.
        ASSERT_GT(mesh->triangleCount(), 0u) << c.name;
        expectClosedAndOutward(*mesh, c.centre, c.name);
    }
    EXPECT_EQ(MeshBuilder().icosahedron(1).build()->triangleCount(), 20u);
    // Twelve pentagons of three triangles each.
    EXPECT_EQ(MeshBuilder().dodecahedron(1).build()->triangleCount(), 36u);
}

TEST(MeshBuilderTest, ConcaveExtrusionsAndRingsCloseUp) {
    // Closed but not convex: only the closure holds.
    auto closed = [](const Mesh& mesh) {
        glm::vec3 sum(0);
        const auto& p = mesh.positions();
        for (int s = 0; s < mesh.submeshCount(); ++s)
            for (size_t i = 0; i < mesh.indices(s).size(); i += 3) {
                auto& idx = mesh.indices(s);
                // The factor of one half is left out, as the sum is compared with nothing but
                // zero.
                sum += glm::cross(p[idx[i + 1]] - p[idx[i]], p[idx[i + 2]] - p[idx[i]]);
            }
        return glm::length(sum) < 1e-3f;
    };
    auto star = MeshBuilder::starOutline(8, 1, 0.6f);
    auto cog = MeshBuilder::cogOutline(8, 1, 0.8f);
    std::reverse(cog.begin(), cog.end()); // either winding
    EXPECT_TRUE(closed(*MeshBuilder().extrude(star, 0.2f).build()));
    EXPECT_TRUE(closed(*MeshBuilder().extrude(cog, 0.3f).build()));
    // The eight-pointed star has 16 outline points: 16 side quads of two triangles, and two caps
    // that take 16 - 2 = 14 triangles each, 60 in all.
    EXPECT_EQ(MeshBuilder().extrude(star, 0.2f).build()->triangleCount(), 16u * 2 + 14u * 2);
    EXPECT_TRUE(closed(*MeshBuilder().ring(1, 1.2f, 0.1f, 24).build()));
    // An arc of 120 degrees has two cut ends, which need faces of their own or the sum would not
    // vanish.
    EXPECT_TRUE(closed(*MeshBuilder().ring(1.5f, 1.7f, 0.1f, 12, 120).build()));
    EXPECT_TRUE(closed(*MeshBuilder().torus(1, 0.1f, 16, 6).build()));
}

TEST(MeshBuilderTest, ShapesWithoutUndersidesLoseOnlyTheFacesThatLookDown) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> whole, open;
    };
    const Case cases[] = {
        {"box", MeshBuilder().box({1, 2, 3}).build(), MeshBuilder().box({1, 2, 3}, false).build()},
        {"ring", MeshBuilder().ring(1, 1.2f, 0.1f, 24).build(),
         MeshBuilder().ring(1, 1.2f, 0.1f, 24, 360, false).build()},
        {"arc", MeshBuilder().ring(1, 1.2f, 0.1f, 12, 120).build(),
         MeshBuilder().ring(1, 1.2f, 0.1f, 12, 120, false).build()},
    };
    for (const Case& c : cases) {
        // Counts the triangles that look straight down, or with down false the remaining ones.
        // Comparing the remaining ones between both meshes shows that leaving out the underside
        // took nothing else: a whole box has 12 triangles, 2 of them below, so 10 must be left.
        auto facing = [](const Mesh& m, bool down) {
            size_t n = 0;
            for (size_t i = 0; i < m.indices().size(); i += 3)
                n += (m.normals()[m.indices()[i]].y < -0.99f) == down;
            return n;
        };
        EXPECT_EQ(facing(*c.open, true), 0u) << c.name;
        EXPECT_EQ(facing(*c.open, false), facing(*c.whole, false)) << c.name;
        EXPECT_LT(c.open->triangleCount(), c.whole->triangleCount()) << c.name;
    }
}

TEST(MeshBuilderTest, SubmeshesAndBoundsFollowWhatWasBuilt) {
    // Jumping from submesh 0 to 2 leaves submesh 1 in place but empty. The second box has 6 faces
    // of 2 triangles, so 36 indices, and reaches 5 + 0.5 = 5.5 up, while the first still sets the
    // lower bound at -1.
    auto mesh = MeshBuilder().box({2, 2, 2}).submesh(2).translate({0, 5, 0}).box({1, 1, 1}).build();
    EXPECT_EQ(mesh->submeshCount(), 3);
    EXPECT_EQ(mesh->indices(1).size(), 0u);
    EXPECT_EQ(mesh->indices(2).size(), 36u);
    EXPECT_NEAR(mesh->bounds().max().y, 5.5f, 1e-5f);
    EXPECT_NEAR(mesh->bounds().min().y, -1, 1e-5f);
    EXPECT_THROW(mesh->indices(3), std::out_of_range);
    // Two indices do not make a whole triangle.
    EXPECT_THROW(mesh->setIndices({0, 1}), std::invalid_argument);
}

class MaterialTest : public EngineFixture {};

TEST_F(MaterialTest, RenderersShareMaterialsUntilOneTakesItsOwnCopy) {
    auto shared = Material::create("Lit");
    shared->setColor({1, 0, 0, 1});
    shared->setTextureOffset("_MainTex", {0.5f, 0});
    auto mesh = MeshBuilder().box({1, 1, 1}).build();
    auto& a = Engine::createObject("a").addComponent<MeshRenderer>(mesh, shared);
    auto& b = Engine::createObject("b").addComponent<MeshRenderer>(mesh, shared);

    // The first call gives this renderer a copy and puts it in place of the shared material, so
    // from here on sharedMaterial() returns the copy for a and still the original for b.
    auto own = a.material();
    own->setColor({0, 1, 0, 1});
    EXPECT_NE(own, shared);
    EXPECT_EQ(a.material(), own); // made once
    EXPECT_EQ(a.sharedMaterial(), own);
    EXPECT_EQ(b.sharedMaterial()->color(), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(own->textureOffset(), glm::vec2(0.5f, 0));
    // Changed after the copy was made, so it must reach b and not a.
    shared->setFloat("_Cutoff", 0.5f);
    EXPECT_EQ(own->floatValue("_Cutoff"), 0);
    EXPECT_EQ(b.sharedMaterial()->floatValue("_Cutoff"), 0.5f);

    // The property belongs to the kind of material: "Emissive" starts with a value of 1, while
    // "Lit" does not have it at all.
    EXPECT_EQ(Material::create("Emissive")->floatValue("_Glow"), 1);
    EXPECT_FALSE(shared->hasProperty("_Glow"));
    EXPECT_THROW(Material::create("Sparkly"), std::invalid_argument);
}

} // namespace
} // namespace zq::test
