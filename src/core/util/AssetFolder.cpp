#include "core/util/AssetFolder.h"

#include <filesystem>

namespace zq {

namespace {
// The installed files' place relative to the program's folder; the install rules put them there.
constexpr const char* kInstalledAssets = "../share/zerlinq";
} // namespace

std::string defaultAssetFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const fs::path installed = (program.parent_path() / kInstalledAssets).lexically_normal();
        if (fs::is_directory(installed / "tables", ec)) return installed.string();
    }
    return ZERLINQ_DEFAULT_ASSETS;
}

std::string programBeside(const std::string& name) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path program = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return "";
    const fs::path beside = program.parent_path() / name;
    return fs::is_regular_file(beside, ec) ? beside.string() : "";
}

} // namespace zq
