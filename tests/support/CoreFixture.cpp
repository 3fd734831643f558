/*
 * Gives each test a small working game around a server that the test plays itself. SetUp registers
 * a plain scene for every scene type, puts a new scripted transport under Http, resets the state
 * that is shared by the whole process and opens the stores in a folder of its own. A test then
 * enters a scene, looks at the requests held by the transport and ends them with reply, timeOut or
 * fail. Each of these finishes with pump, so the scene has had a frame to react when the call
 * returns. TearDown stops the engine before it takes away the transport and the stores.
 */
#include "support/CoreFixture.h"

#include <cstdlib>
#include <unistd.h>

#include "core/protocol/ConnectionTester.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "core/state/ShieldInfo.h"
#include "core/text/Hints.h"
#include "core/text/ML.h"
#include "fight/AttackInfo.h"
#include "platform/device/Files.h"
#include "platform/scene/SceneObject.h"
#include "platform/storage/LocalisationStore.h"
#include "platform/storage/Preferences.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/Splash.h"
#include "shell/ui/GenericDialogs.h"

namespace zq::test {

void CoreFixture::SetUp() {
    EngineFixture::SetUp();
    // Every time: a game run in this process before registers the game's own scenes under the same names.
    for (int t = 0; t <= static_cast<int>(SceneType::ReplayPlayer); ++t) {
        auto type = static_cast<SceneType>(t);
        std::string name = SceneTypeMethods::SceneTypeToName(type);
        // Scene types without a name cannot be loaded and are left out.
        if (name.empty()) continue;
        Engine::registerScene(name, [type] {
            // The SceneInfo takes its type before it is created, as the scene editor sets it.
            SceneObject& root = Engine::createObject("SceneInfo");
            root.setActive(false);
            root.addComponent<SceneInfo>().sceneType = type;
            root.setActive(true);
            SceneObject& ui = Engine::createObject("UI");
            // The window manager stays inactive until its dialogs are filled in, so it does not
            // wake up with empty fields. The dialogs themselves are switched off before it becomes
            // active, so that no scene starts with one on screen.
            ui.setActive(false);
            auto& manager = ui.addComponent<NguiWindowManager>();
            manager.okDialog_inspector = &Engine::createObject("OK", &ui).addComponent<Ngui_GenericOKDialog>();
            manager.yesNoDialog_inspector = &Engine::createObject("YesNo", &ui).addComponent<Ngui_GenericYesNoDialog>();
            manager.notEnoughCreditsDialog_inspector =
                &Engine::createObject("Credits", &ui).addComponent<Ngui_NotEnoughCreditsDialog>();
            for (SceneObject* d : ui.children())
                d->setActive(false);
            ui.setActive(true);
        });
    }
    // The texts are loaded once per process and not once per test, since no test changes the files
    // they come from.
    static bool textsLoaded = false;
    if (!textsLoaded) {
        textsLoaded = true;
        const char* assets = std::getenv("ZERLINQ_ASSETS");
        LocalisationStore::load(std::string(assets ? assets : ZERLINQ_DEFAULT_ASSETS) + "/texts");
    }
    // A new transport for each test, so request numbers start at 0 again.
    transport = std::make_shared<ScriptedTransport>();
    Http::setTransport(transport);
    NetRequest::SetServer(origin, secret);
    // From here to the scene flag, values held in static fields are put back, because an earlier
    // test in the same process may have changed them.
    NetRequest::currentlyActiveRequests.clear();
    NetRequest::nextRequestTimeoutMode = NetRequest::TimeoutMode::Timeout_DEFAULT_REPEATING;
    ConnectionTester::ResetRun();
    ServerMaintenanceInfo::serverMaintenanceTime = 0;
    PlayerInfo::sessionId.clear();
    PlayerInfo::setPlayerId(-1);
    PlayerInfo::setLogin("");
    Splash::wrongSessionId = false;
    AttackInfo::ResetRun();
    SceneInfo::canLoadAnotherScene = true;

    folder = std::filesystem::temp_directory_path() / ("zq-core-" + std::to_string(::getpid()) + "-" +
                                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what a run with the same process id may have left after breaking off.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Files::setDataFolder(folder.string());
    // Credentials must go to the test's folder and not to the keyring of the user who runs the
    // tests.
    CredentialStore::setKeyringAllowed(false);
    CredentialStore::setFallbackFolder(folder.string());
    Persistence::Open(folder.string(), "game.test");
    // The parsed tables are forgotten only after the new stores are open. Reading them again then
    // gives this test's data and not that of the test before.
    ShieldInfo::ForgetParsedTables();
    Hints::ForgetParsedTable();
    ML::ForceReinit();
}

void CoreFixture::TearDown() {
    EngineFixture::TearDown();
    Http::setTransport(nullptr);
    Persistence::Close();
    // With an error code the removal does not throw, so a file that cannot be deleted does not
    // fail the test.
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

void CoreFixture::reopenStores() {
    Persistence::Close();
    Persistence::Open(folder.string(), "game.test");
}

void CoreFixture::enterScene(SceneType type) {
    // Two frames follow the load, so that requests sent at the start of a scene are already in the
    // list when this returns.
    Engine::loadScene(SceneTypeMethods::SceneTypeToName(type));
    Engine::runFrame();
    Engine::runFrame();
}

void CoreFixture::pump(double seconds) {
    // The order matters: the clock moves first so that poll sees the time limits that have run
    // out, and the frame comes last so that the scene reacts to them in the same call.
    clock->advance(seconds);
    Http::poll();
    Engine::runFrame();
}

void CoreFixture::reply(size_t i, int status, const std::string& body,
                        std::multimap<std::string, std::string> headers) {
    auto& s = transport->sent.at(i);
    HttpResponse r;
    // An error status such as 500 is still a completed exchange. Only fail() and timeOut() stand
    // for a server that could not be reached.
    r.outcome = HttpResponse::Outcome::Completed;
    r.status = status;
    r.body = body;
    r.headers = std::move(headers);
    // Marked before the completion is delivered, so answerAll passes over it from then on.
    s.answered = true;
    Http::complete(s.transfer, r);
    pump();
}

void CoreFixture::timeOut(size_t i) {
    auto& s = transport->sent.at(i);
    // A hundredth of a second beyond the request's own limit, whatever limit it was sent with.
    clock->advance(s.request.timeoutSeconds + 0.01);
    Http::poll();
    pump();
}

void CoreFixture::fail(size_t i) {
    HttpResponse r;
    r.outcome = HttpResponse::Outcome::Failed;
    // No status is set, because the connection never came about.
    r.error = "connection refused";
    Http::complete(transport->sent.at(i).transfer, r);
    pump();
}

} // namespace zq::test
