#pragma once
// Where the galleries write their pictures: ZERLINQ_SCREENS, else build/screens beside the assets.
#include <cstdlib>
#include <filesystem>

namespace zq::test {

inline std::filesystem::path screensFolder() {
    if (const char* dir = std::getenv("ZERLINQ_SCREENS")) return dir;
    const char* assets = std::getenv("ZERLINQ_ASSETS");
    return (std::filesystem::path(assets ? assets : ZERLINQ_DEFAULT_ASSETS) / ".." / "build" / "screens")
        .lexically_normal();
}

} // namespace zq::test
