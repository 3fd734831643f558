/*
 * Checks the lines drawn between network nodes: the plain line of each edge, the highlight that
 * replaces it, and the line that follows a drag. The manager is reached through static calls and
 * keeps registered edges, highlights and a pool of hidden highlight lines, so the counts expected
 * in a test depend on the order of the calls before them. Edges are made either by registering a
 * pair directly or by making two nodes neighbours. A pair has no direction, and several tests name
 * it in both orders on purpose.
 */
#include <gtest/gtest.h>

#include "NodeLookFixture.h"
#include "network/visuals/NetEdgeVisualManager.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace zq::test {
namespace {

using EVM = NetEdgeVisualManager;

class EdgeVisualsTest : public NodeLookFixture {
protected:
    void SetUp() override {
        NodeLookFixture::SetUp();
        enter(SceneType::Administration);
    }
    // The pair must be highlighted at this moment, as the result is used without a null check.
    glm::vec4 colourOf(NetNode& a, NetNode& b) { return EVM::EdgeHighlight(a, b)->material()->color(); }
};

TEST_F(EdgeVisualsTest, BothOrdersOfAPairAreOneEdge) {
    NetNode& a = ready(NetNodeType::Farm);
    NetNode& b = ready(NetNodeType::Database, 1, {4, 0, 0});
    EVM::RegisterEdge(a, b);
    EVM::RegisterEdge(b, a);
    EXPECT_EQ(EVM::registeredEdgeCount(), 1);
    // Removing the pair in one order must remove the only entry, although it was registered in
    // both.
    EVM::UnregisterEdge(b, a);
    EXPECT_FALSE(EVM::EdgeRegistered(a, b));
    EVM::UnregisterEdge(a, b); // nothing left: nothing happens
}

TEST_F(EdgeVisualsTest, AHighlightStandsInForThePlainLineAndReturnsToThePool) {
    NetNode& a = ready(NetNodeType::Farm);
    NetNode& b = ready(NetNodeType::Database, 1, {4, 0, 0});
    NetNode& c = ready(NetNodeType::Compiler, 1, {0, 0, 4});
    a.AddNeighbor(&b);
    a.AddNeighbor(&c);
    DrawNetEdge* plain = EVM::EdgeLine(a, b);
    ASSERT_TRUE(plain && plain->vectorLine());

    EVM::ShowEdgeHighlight(a, b);
    EVM::ShowEdgeHighlight(b, a, Material::create("Emissive")); // already highlighted: no change
    EXPECT_FALSE(plain->enabled());
    EXPECT_FALSE(plain->vectorLine());
    DrawNetEdge* highlight = EVM::EdgeHighlight(a, b);
    // The second call asked for another material; finding the default one shows that it did not
    // replace the first highlight.
    EXPECT_EQ(highlight->material(), EVM::instance()->edgeHighlightMaterial);

    EVM::HideEdgeHighlight(a, b);
    EXPECT_TRUE(plain->enabled());
    EXPECT_TRUE(plain->vectorLine());
    // The line is kept for reuse; the pointer taken above shows below that the next highlight gets
    // this same object.
    EXPECT_EQ(EVM::hiddenHighlightCount(), 1);

    // The pooled line serves the next highlight, last in first out.
    EVM::ShowEdgeHighlight(a, c, nullptr, 9);
    EXPECT_EQ(EVM::EdgeHighlight(a, c), highlight);
    // A reused line must take the width of the new request and not keep its earlier one.
    EXPECT_FLOAT_EQ(highlight->vectorLine()->startWidth(), 9);
    // The pool is empty now because a-c took its only line, so this highlight needs a second one.
    // Hiding both then leaves two in the pool.
    EVM::ShowEdgeHighlight(a, b);
    EVM::HideAllEdgeHighlights();
    EXPECT_EQ(EVM::hiddenHighlightCount(), 2);
    EXPECT_TRUE(EVM::EdgeLine(a, b)->enabled());
    EXPECT_TRUE(EVM::EdgeLine(a, c)->enabled());
}

TEST_F(EdgeVisualsTest, RadiusHighlightsReachOutwardAndSidewaysColouredByTheNearerEnd) {
    // A chain 0-1-2-3 with a side edge 1-4-2 between two nodes one and two hops out.
    std::vector<NetNode*> n;
    // Node i stands at x = 4i. With the neighbours set below, nodes 0 to 3 are 0, 1, 2 and 3 hops
    // from the first node, and node 4 is 2 hops away.
    for (int i = 0; i < 5; ++i)
        n.push_back(&ready(NetNodeType::Database, 1, {4.f * static_cast<float>(i), 0, 0}));
    n[0]->AddNeighbor(n[1]);
    n[1]->AddNeighbor(n[2]);
    n[2]->AddNeighbor(n[3]);
    n[1]->AddNeighbor(n[4]);
    n[4]->AddNeighbor(n[2]);

    glm::vec4 violet{0.906f, 0, 1, 0.392f};
    // With one colour given, every edge within the radius has it, and the edges share a single
    // material.
    EVM::ShowRadiusEdgesHighlights(*n[0], 3, violet);
    EXPECT_TRUE(EVM::EdgeHighlighted(*n[0], *n[1]));
    EXPECT_TRUE(EVM::EdgeHighlighted(*n[1], *n[2]));
    EXPECT_TRUE(EVM::EdgeHighlighted(*n[2], *n[3])); // leaves a node 2 hops out
    EXPECT_TRUE(EVM::EdgeHighlighted(*n[4], *n[2])); // sideways between 2 hops
    EXPECT_EQ(colourOf(*n[2], *n[3]), violet);
    EXPECT_EQ(EVM::EdgeHighlight(*n[0], *n[1])->material(), EVM::EdgeHighlight(*n[2], *n[3])->material());

    glm::vec4 red{0.745f, 0, 0, 0.392f}, black{0, 0, 0, 0.392f};
    // Shown over the highlights of the call before without hiding them first, so existing lines
    // must take the new colours.
    EVM::ShowRadiusEdgesHighlights(*n[0], 3, red, black);
    EXPECT_EQ(colourOf(*n[0], *n[1]), red);
    // The blend follows the hops of the nearer end: 0 is red, 1 is halfway and 2 is black. For
    // radius 3 this fits hops divided by radius minus one, here 1 / 2 = 0.5.
    EXPECT_EQ(colourOf(*n[1], *n[2]), glm::mix(red, black, 0.5f));
    EXPECT_EQ(colourOf(*n[2], *n[3]), black);

    // A smaller radius must also remove the highlights that now lie outside it, not just add those
    // inside.
    EVM::ShowRadiusEdgesHighlights(*n[0], 1, red, black);
    EXPECT_TRUE(EVM::EdgeHighlighted(*n[0], *n[1]));
    EXPECT_FALSE(EVM::EdgeHighlighted(*n[1], *n[2]));
}

TEST_F(EdgeVisualsTest, TheDraggedLineHoldsStillInsideTheOffsetAndPlainEdgesFollowTheirNodes) {
    NetEdgeVisualManager& m = EVM::CheckInstance();
    EVM::UpdateEdgeInProgress({0, 0, 0}, {5, 0, 0});
    LineRenderer* line = EVM::edgeInProgress()->vectorLine();
    ASSERT_TRUE(line);
    // The line starts edgesOffset away from the first point, in the direction of the drag, while
    // its other end lies on the dragged point itself.
    EXPECT_EQ(line->positions()[0], glm::vec3(m.edgesOffset, 0, 0));
    // The end is now closer to the start than the offset, so the line must keep its last end
    // point, (5, 0, 0), instead of turning back on itself.
    EVM::UpdateEdgeInProgress({0, 0, 0}, {m.edgesOffset * 0.5f, 0, 0});
    EXPECT_EQ(line->positions()[1], glm::vec3(5, 0, 0));
    EVM::HideEdgeInProgress();
    EXPECT_FALSE(EVM::edgeInProgress()->vectorLine());

    NetNode& a = ready(NetNodeType::Farm);
    NetNode& b = ready(NetNodeType::Database, 1, {4, 0, 0});
    a.AddNeighbor(&b);
    // Held where they are put: the layout does not move them.
    a.isKinematic = b.isKinematic = true;
    b.object().setPosition({0, 0, 8});
    // One step lets the plain line catch up with the node that was just moved; the positions are
    // read after it.
    step(0.02);
    glm::vec3 pa = a.object().position(), pb = b.object().position();
    glm::vec3 d = glm::normalize(pb - pa);
    const std::vector<glm::vec3>& points = EVM::EdgeLine(a, b)->vectorLine()->positions();
    // The pair has no order: the line runs either way.
    float gap =
        std::min(glm::distance(points[0], pa + d * m.edgesOffset) + glm::distance(points[1], pb - d * m.edgesOffset),
                 glm::distance(points[1], pa + d * m.edgesOffset) + glm::distance(points[0], pb - d * m.edgesOffset));
    // The gap adds the errors of both ends, each expected edgesOffset short of its node, and takes
    // the better of the two directions.
    EXPECT_NEAR(gap, 0, 1e-4f);
    // Two nodes in one place: a line of zero length at their position.
    b.object().setPosition(a.object().position());
    // Called directly, without a step, so that the nodes are still in one place. The direction
    // between them has zero length here, and normalising it would give NaN coordinates, which the
    // comparison below would reject.
    EVM::EdgeLine(a, b)->SetLinePoints();
    EXPECT_EQ(EVM::EdgeLine(a, b)->vectorLine()->positions()[0], a.object().position());
}

} // namespace
} // namespace zq::test
