// The sheet of every node model at a low and a high level, written to the screens folder for people to compare
// with the reference pictures.
#include <array>
#include <cstdlib>
#include <filesystem>

#include "Screens.h"

#include "../platform/render/RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "scenes/models/NodeModels.h"
#include "scenes/theme/Theme.h"

namespace zq::test {
namespace {

// The order is the order on the sheet, nine types to a band of two rows. With 18 types the four
// rows are full: a nineteenth would start a fifth row, which the centring of the rows below does
// not count on.
constexpr std::array kTypes = {
    NetNodeType::Core,          NetNodeType::Connection,    NetNodeType::Farm,          NetNodeType::Database,
    NetNodeType::BitcoinMine,   NetNodeType::BitcoinMixer,  NetNodeType::Compiler,      NetNodeType::Evolver,
    NetNodeType::Library,       NetNodeType::SecurityUnit1, NetNodeType::SecurityUnit4, NetNodeType::SecurityUnit2,
    NetNodeType::SecurityUnit3, NetNodeType::CodeGate,      NetNodeType::Scanner,       NetNodeType::AIOffensive,
    NetNodeType::AIDefensive,   NetNodeType::AIStealth,
};

class NodeGalleryTest : public RenderFixture {};

TEST_F(NodeGalleryTest, EveryTypeAtALowAndAHighLevel) {
    Window::setSize({1280, 720});
    auto& camObject = Engine::createObject("camera");
    auto& camera = camObject.addComponent<Camera>();
    camera.setFieldOfView(20);
    camera.setBackgroundColor(Theme::rgb(0x121839));
    camera.setFarClipPlane(300);
    glm::vec3 target{0, 0.3f, 0};
    float pitch = glm::radians(29.f);
    camObject.setPosition(target + glm::vec3(0, std::sin(pitch), -std::cos(pitch)) * 44.f);
    camObject.lookAt(target);

    // Four rows: the first nine types low and high, then the other nine.
    constexpr float kDx = 2.5f, kDz = 3.3f;
    for (size_t i = 0; i < kTypes.size(); ++i) {
        for (int high = 0; high < 2; ++high) {
            // Type 10 at the high level gets row 1 * 2 + 1 = 3 and column 1, so it stands at x =
            // (1 - 4) * 2.5 = -7.5 and z = (1.5 - 3) * 3.3 = -4.95. The camera is on the -z side,
            // so higher rows are nearer to it.
            int row = static_cast<int>(i / 9) * 2 + high;
            int col = static_cast<int>(i % 9);
            auto& node = Engine::createObject("node");
            node.setPosition({(static_cast<float>(col) - 4.f) * kDx, 0, (1.5f - static_cast<float>(row)) * kDz});
            node.setLocalScale(glm::vec3(0.8f));
            NetNodeType type = kTypes[i];
            bool security = type == NetNodeType::SecurityUnit1 || type == NetNodeType::SecurityUnit2 ||
                            type == NetNodeType::SecurityUnit4;
            bool attacker = type == NetNodeType::Connection;
            // The plinth goes by type and not by level, so the low and the high model of a type
            // stand on the same kind.
            if (security)
                NodeModels::DefenderPlinth(&node);
            else if (attacker)
                NodeModels::AttackerPlinth(&node);
            else
                NodeModels::NeutralPlinth(&node);
            // Level 1 stands for low and 7 for high. Plinth and model both hang under the node, so
            // its scale of 0.8 shrinks the lift to kPlinthTop along with the plinth, and the model
            // still stands on top of it.
            auto& model = NodeModels::Build(type, high ? 7 : 1, &node);
            model.setLocalPosition({0, NodeModels::kPlinthTop, 0});
            // The picture is for people to judge; this is the check that fails by itself when a
            // type has no model.
            EXPECT_TRUE(NodeModels::HasModel(type));
        }
    }
    for (int i = 0; i < 30; ++i)
        step(0.04);
    Renderer::drawFrame();
    auto folder = screensFolder();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(Window::saveScreenshot((folder / "node-models-1280x720.png").string()));
}

} // namespace
} // namespace zq::test
