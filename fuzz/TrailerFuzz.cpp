// Any trailer file must play back, or be refused as damaged, without harm.
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "devtools/TrailerRecorderControls.h"
#include "platform/device/Files.h"
#include "platform/scene/Engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zq::fuzz::game();
    const std::string folder = zq::Files::dataFolder() + "/";
    zq::Files::write(folder + "1" + zq::TrailerRecorderControls::kExtension,
                     std::string(reinterpret_cast<const char*>(data), size));
    zq::Files::write(folder + zq::TrailerRecorderControls::kLastIdFile, "1");
    zq::Engine::loadSceneNow("Trailer_Playback");
    // Waits are shortened to under half a second each: this plays a few dozen actions.
    for (int i = 0; i < 120; ++i)
        zq::fuzz::game().Frame(0.1);
    return 0;
}
