/*
 * Gathers the program's options from the command line, one settings file and the environment into
 * a single AppOptions, or into an AppExit with the text to print and the exit code. parseOptions
 * drives it all: it parses the arguments, looks for a settings file, lays the file's values over
 * the defaults, then the arguments over those, and the environment's secret last. Server and
 * secret are checked only after this merging, so the checks see the values that won. The check
 * helpers return an empty string for a good value and the reason for a bad one. Exit code 0 stands
 * for help and version, 2 for every refusal.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <toml++/toml.h>

#include "core/util/AssetFolder.h"
#include "platform/core/Log.h"
#include "platform/device/Files.h"
#include "scenes/devtools/MakersScenes.h"

namespace zq {
namespace {

namespace fs = std::filesystem;

constexpr size_t kSecretLength = 8;
constexpr int kMinimumSide = 320;
constexpr int kMaximumSide = 16384;
constexpr const char* kSettingsFile = "settings.toml";

// An unset variable and an empty one look the same to callers, and the null that getenv may return
// never reaches std::string.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// Without HOME, paths are built from the current folder.
std::string home() {
    std::string h = env("HOME");
    return h.empty() ? "." : h;
}

std::optional<glm::ivec2> parseSize(const std::string& text) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // Exactly three conversions must succeed: the fourth only catches trailing text. "1280x720"
    // gives 3 and passes, "1280x720p" gives 4 and "1280" gives 1, and both are refused.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X')) return std::nullopt;
    if (w < kMinimumSide || h < kMinimumSide || w > kMaximumSide || h > kMaximumSide) return std::nullopt;
    return glm::ivec2(w, h);
}

// The length is counted in bytes. An empty secret fails here too, so the caller skips this check
// when none is set.
std::string checkSecret(const std::string& secret) {
    if (secret.size() != kSecretLength) return fmt::format("the signing secret must be {} characters", kSecretLength);
    for (unsigned char c : secret)
        if (c <= ' ' || c >= 0x7f) return "the signing secret must be printable ASCII without spaces";
    return "";
}

// The values the settings file may hold; anything else in it is an error, so that a misspelt key is not ignored.
struct FileSettings {
    // A key missing from the file stays nullopt, which lets parseOptions tell "not set" from a
    // value such as false and keep the default.
    std::optional<std::string> server, secret, size, trailersFolder, storePage;
    std::optional<bool> fullscreen, pcControls;
};

std::variant<FileSettings, AppExit> readSettings(const std::string& path) {
    FileSettings out;
    toml::table table;
    try {
        // Syntax errors are reported with the file's line, so the player can find the place.
        table = toml::parse_file(path);
    } catch (const toml::parse_error& e) {
        return AppExit{2, fmt::format("{}:{}: {}", path, e.source().begin.line, e.description())};
    }
    auto bad = [&](const std::string& key, const char* what) {
        return AppExit{2, fmt::format("{}: setting '{}' must be {}", path, key, what)};
    };
    // Only top-level keys are known, so a [section] in the file is refused as an unknown setting
    // or as a value of the wrong type.
    for (auto& [k, node] : table) {
        std::string key(k.str());
        if (key == "server" || key == "secret" || key == "size" || key == "trailers_folder" || key == "store_page") {
            auto v = node.value<std::string>();
            // The conditional below yields a reference to the matching field, so one assignment
            // serves all five string keys; a new key must be added both to the test above and to
            // that chain.
            if (!v || !node.is_string()) return bad(key, "a string");
            (key == "server"            ? out.server
             : key == "secret"          ? out.secret
             : key == "size"            ? out.size
             : key == "trailers_folder" ? out.trailersFolder
                                        : out.storePage) = *v;
        } else if (key == "fullscreen" || key == "pc_controls") {
            // The node's type is tested before the value is read, so 1 or a quoted "true" is
            // refused.
            if (!node.is_boolean()) return bad(key, "true or false");
            (key == "fullscreen" ? out.fullscreen : out.pcControls) = node.value<bool>();
        } else {
            return AppExit{2, fmt::format("{}: unknown setting '{}'", path, key)};
        }
    }
    return out;
}

} // namespace

std::string defaultConfigDir() {
    std::string base = env("XDG_CONFIG_HOME");
    return (fs::path(base.empty() ? home() + "/.config" : base) / "zerlinq").string();
}

std::string serverFolderName(const std::string& origin) {
    if (origin.empty()) return "local";
    std::string out;
    for (char c : origin) {
        bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
        out += safe ? c : '_';
    }
    return out;
}

std::string checkServerOrigin(const std::string& origin) {
    auto scheme = origin.find("://");
    if (scheme == std::string::npos) return "the server must be an origin such as https://host:port";
    std::string name = origin.substr(0, scheme);
    std::string rest = origin.substr(scheme + 3);
    if (rest.empty()) return "the server has no host";
    // Even a lone trailing slash is refused. Refusing '@' also means that no user name can stand
    // before the host, which the host parsing below relies on.
    for (char c : rest)
        if (c == '/' || c == '?' || c == '#' || c == '@' || static_cast<unsigned char>(c) <= ' ')
            return "the server must be an origin only (scheme, host and port; no path)";
    std::string host = rest;
    // An IPv6 address has colons of its own, so a bracketed host is cut at ']' and not at the
    // first colon: "[::1]:8080" gives "[::1]".
    if (host.front() == '[') {
        auto close = host.find(']');
        if (close == std::string::npos) return "the server's host is malformed";
        host = host.substr(0, close + 1);
    } else if (auto colon = host.find(':'); colon != std::string::npos) {
        host = host.substr(0, colon);
    }
    if (name == "https") return "";
    bool loopback = host == "localhost" || host == "[::1]" ||
                    (host.rfind("127.", 0) == 0 && host.find_first_not_of("0123456789.") == std::string::npos);
    if (name == "http") return loopback ? "" : "plain http is taken only for a server on this machine (loopback)";
    return "the server's scheme must be https (or http on loopback)";
}

std::variant<AppOptions, AppExit> parseOptions(const std::vector<std::string>& args) {
    CLI::App cli{"Zerlinq: build a network, hack the world's.", "zerlinq"};
    cli.set_version_flag("--version", std::string("zerlinq ") + ZERLINQ_VERSION);
    std::string dataDir, assetsDir, server, size, link;
    bool fullscreen = false;
    cli.add_option("--data-dir", dataDir, "Folder of the player's data and settings (default: the XDG data folder)")
        ->type_name("DIR");
    cli.add_option("--assets-dir", assetsDir, "Folder of the game's own files")->type_name("DIR");
    cli.add_option("--server", server, "Game server origin, e.g. https://example.org (default: the built-in server)")
        ->type_name("ORIGIN");
    cli.add_option("--size", size, "Window size in pixels, e.g. 1280x720")->type_name("WxH");
    cli.add_flag("--fullscreen", fullscreen, "Fill the screen");
    bool testBuild = false;
    cli.add_flag("--test-build", testBuild, "Run as a testers' build: the administration offers to report a problem");
    // The same list feeds the help text and the check of --scene, so a scene added to
    // makersScenes() is both shown and accepted.
    std::string scene, sceneNames;
    for (const auto& [name, what] : makersScenes())
        sceneNames += fmt::format("\n  {:<30}{}", name, what);
    cli.add_option("--scene", scene,
                   "A makers' scene to open after the login (the built-in server then grants the developer right):" +
                       sceneNames)
        ->type_name("NAME")
        ->check([](const std::string& name) {
            // An empty string tells CLI11 that the value is good; other text becomes a ParseError
            // and so ends in exit code 2.
            for (const auto& [known, what] : makersScenes())
                if (name == known) return std::string();
            return "no makers' scene is called " + name;
        });
    cli.add_option("link", link, "A link to open: zerlinq://... or a shared replay or simulation link")
        ->type_name("LINK");
    cli.footer(fmt::format("Settings are read from {} in the data folder, else from {}/{}. It may hold:\n"
                           "  server = \"https://host\"   secret = \"8 chars\"   size = \"1280x720\"\n"
                           "  fullscreen = false          pc_controls = true (the right mouse button pans)\n"
                           "  trailers_folder = \"DIR\"    (the trailer tool's files; default: the data folder)\n"
                           "  store_page = \"https://...\" (the page \"rate now\" opens; default: the game's own)\n"
                           "The options above win over it; ZERLINQ_SECRET wins for the secret.",
                           kSettingsFile, defaultConfigDir(), kSettingsFile));

    // CLI11's vector overload takes its arguments from the back, so they are handed over in
    // reverse; the program's name, first in args, is then last and easy to drop.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    if (!reversed.empty()) reversed.pop_back(); // the program's name
    try {
        // Help and version arrive as exceptions derived from ParseError, so their handlers must
        // stand before the general one, or they would end with code 2.
        cli.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return AppExit{0, cli.help()};
    } catch (const CLI::CallForVersion&) {
        return AppExit{0, cli.version()};
    } catch (const CLI::ParseError& e) {
        return AppExit{2, fmt::format("{} (see --help)", e.what())};
    }

    AppOptions o;
    o.dataDir = dataDir.empty() ? Files::defaultDataFolder() : dataDir;
    std::string assetsEnv = env("ZERLINQ_ASSETS");
    o.assetsDir = !assetsDir.empty() ? assetsDir : !assetsEnv.empty() ? assetsEnv : defaultAssetFolder();

    // The first file found is the only one read: one in the data folder hides the one in the
    // configuration folder completely. With the error_code overload, a folder that cannot be
    // examined counts as having no file instead of throwing.
    for (const std::string& dir : {o.dataDir, defaultConfigDir()}) {
        std::error_code ec;
        if (fs::is_regular_file(fs::path(dir) / kSettingsFile, ec)) {
            o.settingsFile = (fs::path(dir) / kSettingsFile).string();
            break;
        }
    }
    if (!o.settingsFile.empty()) {
        auto read = readSettings(o.settingsFile);
        if (auto* exit = std::get_if<AppExit>(&read)) return *exit;
        auto& s = std::get<FileSettings>(read);
        if (s.server) o.server = *s.server;
        if (s.secret) o.secret = *s.secret;
        if (s.fullscreen) o.fullscreen = *s.fullscreen;
        if (s.pcControls) o.pcControls = *s.pcControls;
        if (s.trailersFolder) o.trailersFolder = *s.trailersFolder;
        if (s.storePage) {
            // An empty store_page fails this test as well; leaving the key out is the way to keep
            // the default.
            if (!s.storePage->starts_with("https://"))
                return AppExit{2, fmt::format("{}: setting 'store_page' must be an https:// address", o.settingsFile)};
            o.storePage = *s.storePage;
        }
        // The file's size is checked even when --size will replace it, so a bad one still ends the
        // start.
        if (s.size) {
            auto parsed = parseSize(*s.size);
            if (!parsed)
                return AppExit{2, fmt::format("{}: setting 'size' must be WxH, e.g. 1280x720", o.settingsFile)};
            o.size = *parsed;
        }
    }

    // Empty strings mean "not given" here, so they leave the file's value in place.
    if (!server.empty()) o.server = server;
    if (!size.empty()) {
        auto parsed = parseSize(size);
        if (!parsed)
            return AppExit{2, fmt::format("--size must be WxH with sides from {} to {}", kMinimumSide, kMaximumSide)};
        o.size = *parsed;
    }
    // The flag can only switch fullscreen on; without it, the file's value stands.
    if (fullscreen) o.fullscreen = true;
    o.scene = scene;
    o.testBuild = testBuild;
    if (!link.empty()) {
        if (!link.starts_with("zerlinq://") && !link.starts_with("https://"))
            return AppExit{2, "a link must begin with zerlinq:// or https://"};
        o.link = link;
    }
    if (std::string secret = env("ZERLINQ_SECRET"); !secret.empty()) o.secret = secret;

    // An empty server means the built-in one, which may go without a secret; a named server may
    // not.
    if (!o.server.empty()) {
        if (std::string why = checkServerOrigin(o.server); !why.empty()) return AppExit{2, why + ": " + o.server};
        if (o.secret.empty())
            return AppExit{2, "a game server needs its signing secret: set 'secret' in the settings or ZERLINQ_SECRET"};
    }
    // This runs for the built-in server too: a secret that is set must be well formed, wherever it
    // came from.
    if (!o.secret.empty())
        if (std::string why = checkSecret(o.secret); !why.empty()) return AppExit{2, why};
    return o;
}

} // namespace zq
