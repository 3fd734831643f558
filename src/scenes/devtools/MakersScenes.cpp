#include "scenes/devtools/MakersScenes.h"

#include "devtools/TrailerRecorderControls.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "scenes/administration/AdministrationScene.h"
#include "scenes/models/NodeLooks.h"

namespace zq {

namespace {
constexpr const char* kTrailerRecord = "Trailer_Record";
constexpr const char* kTrailerPlayback = "Trailer_Playback";

void buildTrailerScene(TrailerRecorderControls::TrailerMode mode) {
    auto& controls = static_cast<TrailerRecorderControls&>(
        buildAdministrationScene(SceneType::Trailer, [mode](SceneObject& o) -> NetAdministrationControls& {
            auto& t = o.addComponent<TrailerRecorderControls>();
            t.trailerMode = mode;
            return t;
        }));
    if (SceneObject* hud = Engine::findObject("HUD")) controls.elementsToHideDuringPlayback.emplace_back(hud);
    NodeLooks::Surroundings(SceneType::Administration);
}
} // namespace

const std::vector<std::pair<std::string, std::string>>& makersScenes() {
    static const std::vector<std::pair<std::string, std::string>> scenes{
        {kTrailerRecord, "record a trailer of network edits (saved when the game ends)"},
        {kTrailerPlayback, "play the last recorded trailer"},
    };
    return scenes;
}

void registerMakersScenes() {
    Engine::registerScene(kTrailerRecord, [] { buildTrailerScene(TrailerRecorderControls::TrailerMode::Record); });
    Engine::registerScene(kTrailerPlayback, [] { buildTrailerScene(TrailerRecorderControls::TrailerMode::Playback); });
}

} // namespace zq
