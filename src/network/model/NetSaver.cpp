#include "network/model/NetSaver.h"

#include "administration/NetAdministrationControls.h"
#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "network/model/NetBuilder.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
Ref<NetSaver> current;

float gameTime() {
    return static_cast<float>(Engine::time());
}
} // namespace

NetSaver* NetSaver::instance() {
    return current.get();
}

void NetSaver::onCreate() {
    lastTimeNetSaved = 0;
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
    if (NetAdministrationControls::netManipulationDisabled || !NetAdministrationControls::canSaveNet) return;
    resaveInNearFuture = resave;
    if (uploadInFlight() || !SceneTypeMethods::IsAdministration(SceneInfo::GetSceneType())) return;
    lastTimeNetSaved = std::numeric_limits<float>::infinity();
    NetRequest::NetRequest_updatePlayerNet(PlayerInfo::playerId(), NetBuilder::GetSerializedLevel(),
                                           &NetSaver::ProcessWebResultPlayersUpd);
}

void NetSaver::ProcessWebResultPlayersUpd(const std::string&, const NetRequestException* exc, const std::any&) {
    if (exc) {
        NetRequest::NetRelatedError();
        return;
    }
    lastTimeNetSaved = gameTime();
}

void NetSaver::frame() {
    if (resaveInNearFuture && gameTime() - lastTimeNetSaved > netSaveInterval) SaveNet(false);
}

} // namespace zq
