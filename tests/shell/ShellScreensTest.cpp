// The shell's dialogs, toast, popup messages, waiting indicator and cover as the player sees them, written to
// the screens folder (SDL's offscreen driver here), and checked as the screen tour checks a screen.
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "ShellFixture.h"
#include "core/state/Persistence.h"
#include "core/text/ML.h"
#include "platform/device/Window.h"
#include "platform/render/Renderer.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "scenes/shell/ShellUi.h"
#include "scenes/theme/Parts.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/SceneTransitionEffect.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "shell/ui/ProcessingIndicator.h"

namespace zq::test {
namespace {

// The cover opens in a second; what a screen shows comes after it.
constexpr double kCoverOpenSeconds = 1.1;

// The environment variable wins when it is set, since getenv returns null only for a missing name;
// otherwise the folder fixed at build time is used. The result has no slash added at the end, so
// callers put their own in front of what they append.
std::string assets() {
    const char* dir = std::getenv("ZERLINQ_ASSETS");
    return dir ? dir : ZERLINQ_DEFAULT_ASSETS;
}

std::string screensFolder() {
    // A folder given from outside is returned as it stands. Otherwise the path is worked out from
    // the assets folder by text alone: lexically_normal folds the ".." without asking the disk, so
    // it works before the folder exists. Assets in /zq/assets give /zq/build/screens.
    if (const char* dir = std::getenv("ZERLINQ_SCREENS")) return dir;
    return (std::filesystem::path(assets()) / ".." / "build" / "screens").lexically_normal().string();
}

// A scene of the game's kind under the shell's layers: the backdrop and a head-up bar to dim.
ShellUi::Handles buildScene() {
    // Runs inside the builder of a registered scene, so a new set of objects is made on each load.
    // The SceneInfo comes first because ShellUi::build takes its address at the end.
    auto& scene = Engine::createObject("Scene");
    auto& info = scene.addComponent<SceneInfo>();
    info.sceneType = SceneType::World;
    auto& sceneUi = Engine::createObject("SceneUI").addComponent<UiRoot>();
    Theme::install();
    Theme::backdrop(sceneUi.object());
    Theme::PanelPart bar = Theme::panel(sceneUi.object(), "Player", {240, 64});
    bar.area->setAnchorToSafeArea(true);
    // The offsets span 256 - 16 = 240 across and 80 - 16 = 64 up, the size the panel was made with
    // two lines above. Change the two together.
    bar.area->setAnchors({0, 16}, {0, 256}, {1, -80}, {1, -16});
    Theme::label(*bar.object, "Name", "Marlowe", Theme::TextRole::Value);
    ShellUi::Handles h = ShellUi::build(&info);
    return h;
}

// Adds to the shell fixture what the real screens read: the shipped texts and a persistence store
// of their own. The store's folder carries the process id, so test processes running side by side
// do not write into each other's files.
class ShellScreensTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The texts are loaded before ML starts over, as the screens below take much of their
        // wording through ML::Text.
        LocalisationStore::load(assets() + "/texts");
        ML::ForceReinit();
        // The stores a game scene reads when it starts (the cover's hint reads the stored hints).
        folder = std::filesystem::temp_directory_path() / ("zq-shell-screens-" + std::to_string(::getpid()));
        // The folder has to exist before Persistence opens in it. The credential settings also
        // come before Open: with the keyring ruled out, credentials go to the temporary folder and
        // not to the keyring of whoever runs the test.
        std::filesystem::create_directories(folder);
        CredentialStore::setKeyringAllowed(false);
        CredentialStore::setFallbackFolder(folder.string());
        Persistence::Open(folder.string(), "shell.test");
    }
    // The base fixture goes down first, while the stores are still open, and the files are removed
    // only after Persistence has closed them. The error_code form of remove_all does not throw, so
    // a file that cannot be removed does not fail the test.
    void TearDown() override {
        ShellFixture::TearDown();
        Persistence::Close();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    // Every widget drawn: sprites found, labels whole.
    void checkScreen(const std::string& name) {
        // Goes through the scene's own root as well as the shell's layers. The checks are EXPECTs,
        // so one run reports the faults of a whole screen, each with the screen's name.
        for (UiRoot* root : Ui::roots()) {
            std::vector<Widget*> widgets;
            root->object().getComponentsInChildren(widgets);
            for (Widget* w : widgets) {
                // Widgets that are not visible are passed over, as the dialogs a screen does not
                // open are part of the same scene.
                if (!Ui::isVisible(*w)) continue;
                if (auto* s = dynamic_cast<Sprite*>(w))
                    EXPECT_TRUE(s->spriteFound()) << name << ": " << s->spriteName();
                if (auto* l = dynamic_cast<Label*>(w)) {
                    EXPECT_FALSE(l->missingGlyphs()) << name << ": " << l->text();
                    EXPECT_FALSE(l->overflows()) << name << ": " << l->text();
                }
            }
        }
    }
};

// One row of the test below. The name serves as scene name, in the screenshot's file name and in
// failure messages, so it must be unique and fit for a file name.
struct Screen {
    const char* name;
    // Called from the scene's routine once the cover has opened, with the handles of the scene
    // just built.
    std::function<void(ShellUi::Handles&)> show;
    // A path of object names as Ui::find takes it, or null for a screen with nothing to press,
    // which skips the reachability check.
    const char* reachable; // a widget the player must be able to press
};

const std::vector<Screen>& screens() {
    using Toast = Ngui_GenericToastMessage;
    // Static, so the rows outlive the calls: scene builders and routines keep the address of a row
    // and use it frames later.
    static const std::vector<Screen> list = {
        {"shell-dialog-ok",
         [](ShellUi::Handles&) {
             Ngui_GenericOKDialog::Display("Connection lost", ML::Text("AppException_RequestTimedOut"), nullptr, true);
         },
         "OKDialog/OK"},
        {"shell-dialog-yesno",
         [](ShellUi::Handles&) {
             Ngui_GenericYesNoDialog::Display(ML::Text("dialog_exitApp_title"), ML::Text("dialog_exitApp_text"),
                                              nullptr, nullptr);
         },
         "YesNoDialog/Cancel"},
        {"shell-dialog-3way",
         [](ShellUi::Handles&) {
             Ngui_Generic3WayDialog::Display("Link this device",
                                             "Keep the network on this device, or load the other one?", "Keep this",
                                             "Load other", "Later", nullptr, nullptr, nullptr);
         },
         "ThreeWayDialog/Button3"},
        {"shell-dialog-2way-cancelable",
         [](ShellUi::Handles&) {
             Ngui_Generic2WayCancelableDialog::Display(ML::Text("dialog_removeShield_title"),
                                                       ML::Text("dialog_removeShield_text"), "Attack", "Keep shield",
                                                       nullptr, nullptr, nullptr);
         },
         "TwoWayCancelableDialog/Cancel2"},
        {"shell-dialog-3way-cancelable",
         [](ShellUi::Handles&) {
             Ngui_Generic3WayCancelableDialog::Display("Raise a shield", ML::Text("shield_description"), "1 day",
                                                       "2 days", "7 days", nullptr, nullptr, nullptr, nullptr);
         },
         "ThreeWayCancelableDialog/Cancel2"},
        {"shell-dialog-value-input",
         [](ShellUi::Handles&) {
             Ngui_ValueInputDialog::Display("Your alias", "Marlowe", nullptr, nullptr, true, "Alias");
         },
         "ValueInputDialog/OK"},
        {"shell-dialog-not-enough-credits", [](ShellUi::Handles&) { Ngui_NotEnoughCreditsDialog::Display(1250); },
         "NotEnoughCreditsDialog/OK"},
        {"shell-dialog-follow-us", [](ShellUi::Handles&) { Ngui_FollowUsOnFacebookDialog::Display(); },
         "FollowUsDialog/OK"},
        {"shell-toast", [](ShellUi::Handles&) { Toast::Display("Shield raised for 2 days", Toast::ToastType::Info); },
         nullptr},
        {"shell-popups",
         [](ShellUi::Handles&) {
             Ngui_TransparentPopupPanel::ShowNewMessage("Vesper_9", "Nice firewall. I'll be back with a bigger Kraken.",
                                                        0, nullptr, "");
             Ngui_TransparentPopupPanel::ShowNewMessage("Mission", "Dead Drop is open: a courier's network near Tunis.",
                                                        0, nullptr, "mu12");
             Ngui_TransparentPopupPanel::ShowNewMessage("Ada", "Tap a node to see what it does.", -1, nullptr, "");
         },
         nullptr},
        // A window opened while messages stand at the left covers them: its own controls take the pointer there.
        {"shell-window-over-popups",
         [](ShellUi::Handles& h) {
             // Three messages go up first and the window after them, so the reachability check on
             // its button shows which of the two takes the pointer.
             for (int i = 0; i < 3; ++i)
                 Ngui_TransparentPopupPanel::ShowNewMessage("Ada", "Pick an alias: the other players will see it.", -1,
                                                            nullptr, "");
             constexpr glm::vec2 size{900, 520};
             Theme::WindowPart w = Theme::window(*h.windows, "Alias", "Your alias", size);
             // The button sits at x = -900 / 2 + 56 = -394 from the window's centre, close to the
             // left edge, where the messages stand. In the middle of the window it would prove
             // nothing.
             Theme::iconButton(*w.object, "Field", "edit", "", {64, 64})
                 .object->setLocalPosition({-size.x * 0.5f + 56, -100, 0});
         },
         "Alias/Field"},
        {"shell-waiting", [](ShellUi::Handles& h) { h.waiting->ShowIndicator(); }, nullptr},
        {"shell-cover-with-dialog",
         [](ShellUi::Handles& h) {
             // The cover is closed over the scene before the dialog opens, so the OK button can be
             // pressed only if dialogs lie above the cover.
             h.cover->HideSceneInstant();
             Ngui_GenericOKDialog::Display("", ML::Text("splashStatus_connectionInterrupted"), nullptr, true);
         },
         "OKDialog/OK"},
    };
    return list;
}

TEST_F(ShellScreensTest, EveryShellScreenIsWholeAndWrittenAsPlayersSeeIt) {
    WindowOptions options;
    options.offscreen = true;
    options.vsync = false;
    options.size = {1280, 720};
    // Window::open gives a value that is false on success, hence the negation. Where no window can
    // be opened the test still runs its widget checks and only leaves out the pictures.
    bool drawing = Window::isOpen() || !Window::open(options);
    if (drawing) {
        // A window that was open already ignored the options above, so its size is set here.
        Window::setSize(options.size);
        Engine::setDrawer(Renderer::drawFrame);
        std::filesystem::create_directories(screensFolder());
    }
    for (const Screen& s : screens()) {
        // The builder runs at loadSceneNow. Capturing s by reference is sound because s itself
        // refers to a row of the static list, not to a copy in the loop.
        Engine::registerScene(s.name, [&s] {
            ShellUi::Handles h = buildScene();
            // Shown once the scene has started, as the game does it.
            h.manager->startRoutine([](ShellUi::Handles h, const Screen* screen) -> Routine {
                // The handles and the row come in as parameters because those are copied into the
                // coroutine's frame. Captures would stay in the temporary lambda, which is gone
                // when the routine resumes.
                co_await Wait::nextFrame();
                SceneInfo::SceneReady();
                co_await Wait::seconds(kCoverOpenSeconds);
                screen->show(h);
            }(h, &s));
        });
        Engine::loadSceneNow(s.name);
        // 90 frames are 1.5 s. The routine spends a frame and 1.1 s before it shows the screen,
        // which leaves a little under 0.4 s for it to settle.
        frames(90); // the cover has opened; the toast is still at full strength
        checkScreen(s.name);
        if (s.reachable) {
            Widget* w = Ui::find(s.reachable);
            // A path that finds nothing fails here too, with the screen and the path in the
            // message, and the null is not followed.
            EXPECT_TRUE(w && Ui::isReachable(*w)) << s.name << ": " << s.reachable;
        }
        if (drawing) EXPECT_TRUE(Window::saveScreenshot(screensFolder() + "/" + s.name + "-1280x720.png"));
    }
    // The drawer is engine-wide, so it is taken out again for the tests that follow.
    Engine::setDrawer(nullptr);
}

} // namespace
} // namespace zq::test
