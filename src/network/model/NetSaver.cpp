#include "network/model/NetSaver.h"

#include <optional>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetBuilder.h"
#include "network/model/NetNodeManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
Ref<NetSaver> current;

// Uploads are numbered, so that a reply is matched with what waits for it across scene changes.
int uploadsSent = 0;
// The upload in flight of the scene's saver; 0 for none.
int uploadOfThisScene = 0;
// The layout of an edit whose scene ended while that scene's upload was in flight, and the number of that upload;
// 0 once that upload is answered and the layout waits for a session (the start scene signs in again).
struct LeftBehind {
    std::string layout;
    int after = 0;
};
std::optional<LeftBehind> leftBehind;
bool watchingLoads = false;

float gameTime() {
    return static_cast<float>(Engine::time());
}

bool editsAllowed() {
    return !NetAdministrationControls::netManipulationDisabled && NetAdministrationControls::canSaveNet;
}

// A network that the Core does not reach would leave attackers nothing to reach; the server keeps its own copy.
bool whole() {
    if (NetNodeManager::CoreReachesEveryNode()) return true;
    Log::error("Network upload: the Core does not reach every node; the layout is not sent");
    return false;
}

bool signedIn() {
    const SceneType scene = SceneInfo::GetSceneType();
    return !PlayerInfo::sessionId.empty() && scene != SceneType::Splash && scene != SceneType::VersionCheck &&
           scene != SceneType::Login;
}

void send(const std::string& layout, bool ofThisScene);

void sendWhatWaitsForASession() {
    if (!leftBehind || leftBehind->after != 0 || !signedIn()) return;
    const std::string layout = std::move(leftBehind->layout);
    leftBehind.reset();
    send(layout, false);
}

void send(const std::string& layout, bool ofThisScene) {
    const int number = ++uploadsSent;
    if (ofThisScene) {
        NetSaver::lastTimeNetSaved = std::numeric_limits<float>::infinity();
        uploadOfThisScene = number;
        // What this scene shows and sends now supersedes what an earlier scene left behind.
        leftBehind.reset();
    }
    NetRequest::NetRequest_updatePlayerNet(
        PlayerInfo::playerId(), layout,
        [number](const std::string& res, const NetRequestException* exc, const std::any&) {
            NetSaver::ProcessWebResultPlayersUpd(res, exc, number);
        });
}
} // namespace

NetSaver* NetSaver::instance() {
    return current.get();
}

void NetSaver::onCreate() {
    // An upload still in flight from an earlier scene no longer blocks this scene's uploads.
    lastTimeNetSaved = 0;
    uploadOfThisScene = 0;
    current = this;
}

void NetSaver::Init() {
    if (!current) Engine::createObject("Zzz_netSaver").addComponent<NetSaver>();
}

void NetSaver::ScheduleNetResave() {
    Init();
    if (uploadInFlight()) return;
    resaveInNearFuture = true;
    lastTimeNetSaved = gameTime();
}

void NetSaver::SaveNet(bool resave) {
    Init();
    if (!editsAllowed()) return;
    resaveInNearFuture = resave;
    if (uploadInFlight() || !SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) return;
    if (!whole()) return;
    send(NetBuilder::GetSerializedLevel(), true);
}

void NetSaver::SceneEnding() {
    if (!current || !SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) return;
    const bool pending = resaveInNearFuture;
    resaveInNearFuture = false;
    // During the rebuild mode the changes end unsaved with the scene; a node creation sends the layout itself.
    if (!pending || !editsAllowed() || !whole()) return;
    std::string layout = NetBuilder::GetSerializedLevel();
    if (!uploadInFlight()) return send(layout, false);
    leftBehind = LeftBehind{std::move(layout), uploadOfThisScene};
    if (!watchingLoads) {
        watchingLoads = true;
        Engine::sceneLoaded().connectForever([](const std::string&) { sendWhatWaitsForASession(); });
    }
}

void NetSaver::ProcessWebResultPlayersUpd(const std::string&, const NetRequestException* exc, const std::any& misc) {
    const int* answered = std::any_cast<int>(&misc);
    const int number = answered ? *answered : 0;
    const bool waitedFor = number > 0 && leftBehind && leftBehind->after == number;
    if (exc) {
        // The start scene loads the server's copy; what waited for this upload goes with it.
        if (waitedFor) leftBehind.reset();
        const SceneType scene = SceneInfo::GetSceneType();
        if (scene != SceneType::Splash && scene != SceneType::VersionCheck) NetRequest::NetRelatedError();
        return;
    }
    if (number == uploadOfThisScene) {
        uploadOfThisScene = 0;
        lastTimeNetSaved = gameTime();
    }
    if (waitedFor) {
        leftBehind->after = 0;
        sendWhatWaitsForASession();
    }
}

void NetSaver::ResetRun() {
    resaveInNearFuture = false;
    lastTimeNetSaved = 0;
    uploadOfThisScene = 0;
    leftBehind.reset();
}

void NetSaver::frame() {
    if (resaveInNearFuture && gameTime() - lastTimeNetSaved > netSaveInterval) SaveNet(false);
}

} // namespace zq
