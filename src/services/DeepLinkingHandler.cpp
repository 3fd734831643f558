/*
 * Polls the links that opened the game, reads page and parameters from each, and hands them to one
 * handler function per kind of link. Each of these functions first asks Guard, then Defer; a link
 * that has to wait is written to static fields, and RunPending calls the same function again after
 * a scene load. The e-mail functions end in a server request, while the replay and simulation
 * functions ask the server first and then load a fight. The pending fields are static, so they
 * outlive the component and the scene.
 */
#include "services/DeepLinkingHandler.h"

#include <algorithm>

#include "administration/NetAdministrationControls.h"
#include "core/protocol/ApplicationFocusMonitor.h"
#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "core/util/Tuples.h"
#include "fight/NetFightControls.h"
#include "platform/device/Analytics.h"
#include "platform/device/IncomingLinks.h"
#include "platform/net/Encoding.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "services/DeepLinkSharing.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/TextValidators.h"
#include "shell/start/VersionCheck.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"
#include "world/TutorialManager.h"

namespace zq {

namespace {
using Toast = Ngui_GenericToastMessage;
constexpr int64_t millisPerHour = 3'600'000;
constexpr int tutorialsFinished = 10000;
// The replay-info reply: the availability flag, the versions and the kind of fight.
constexpr size_t availableField = 8, versionsField = 14, kindField = 18;
// Three one-digit versions with two separators between them make five characters.
constexpr size_t shortestVersions = 5;

void linkEvent(const char* action) {
    Analytics::event("DeepLinkEvent", {{"Action", action}});
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Universal links come over either web scheme; the host is what makes them the game's.
constexpr std::string_view webSchemes[] = {"https://", "http://"};
// The game's pages, each the first word of a link's path.
constexpr std::string_view linkedPages[] = {"verify", "verified_email", "view_replay", "simlink"};

// Percent escapes decoded; a "+" stays a "+".
std::string decode(const std::string& s) {
    return Encoding::urlUnescape(s);
}
} // namespace

DeepLinkingHandler* DeepLinkingHandler::instance() {
    return instance_.get();
}

// The first component to be created stays and keeps its whole object tree across scene loads; a
// later one destroys its own object and leaves instance_ alone.
void DeepLinkingHandler::onCreate() {
    if (instance_ && instance_.get() != this) {
        object().destroy();
        return;
    }
    instance_ = Ref<DeepLinkingHandler>(this);
    object().root()->keepAcrossLoads();
}

void DeepLinkingHandler::onEnable() {
    // The start scene is left out because Defer holds there: a pending link run then would just be
    // stored again.
    sceneLoaded_ = Engine::sceneLoaded().connect([](const std::string&) {
        if (SceneInfo::GetSceneType() != SceneType::Splash) RunPending();
    });
}

void DeepLinkingHandler::onDisable() {
    sceneLoaded_.disconnect();
}

void DeepLinkingHandler::frame() {
    // A duplicate that is on its way out must not take links meant for the kept instance.
    if (this != instance()) return;
    for (const auto& link : IncomingLinks::take())
        Instance_LinkActivated(link);
}

// Asked before a link leads into a fight, which replaces the current scene. The e-mail functions
// do without it, as they stay where they are.
bool DeepLinkingHandler::CanInstantlyRedirect() {
    const SceneType scene = SceneInfo::GetSceneType();
    return !SceneTypeMethods::IsTutorial(scene) && scene != SceneType::Splash;
}

// Looks at both the current scene and the stored tutorial progress. A link refused here is
// dropped, not kept for later. The handler functions ask again themselves, because a deferred link
// reaches them through RunPending and not through Instance_LinkActivated.
bool DeepLinkingHandler::Guard() {
    return !SceneTypeMethods::IsTutorial(SceneInfo::GetSceneType()) &&
           TutorialManager::TutPhaseToJumpTo >= tutorialsFinished;
}

bool DeepLinkingHandler::Defer() {
    return SceneInfo::GetSceneType() == SceneType::Splash || ApplicationFocusMonitor::focusReloadInbound();
}

// Each flag is cleared before its function is called, since that function may defer again and set
// the flag anew; clearing it afterwards would lose the link. There is one slot per kind, so a
// newer link replaces an older one that still waits. The two e-mail links share a slot, and the
// code "x" tells them apart.
void DeepLinkingHandler::RunPending() {
    if (viewReplaySet) {
        viewReplaySet = false;
        ViewReplayFunc(viewReplayId);
    }
    if (simlinkSet) {
        simlinkSet = false;
        SimlinkFunc(simlinkPlayerId, simlinkTimestamp);
    }
    if (verifyEmailSet) {
        verifyEmailSet = false;
        if (verifyEmailVerificationCode == "x")
            EmailVerifiedFunc(verifyEmailPlayerId);
        else
            VerifyEmailFunc(verifyEmailPlayerId, verifyEmailVerificationCode);
    }
}

// The page a link names: the word after the custom scheme, or the first word of the path of a link to the deep-link
// host; empty for a link to any other place or page. Scheme and host are compared without regard to case, the page
// exactly, so a host or scheme written into another site's path or query names nothing.
std::string DeepLinkingHandler::LinkedPage(const std::string& link) {
    // Query and fragment are cut off first, so that a slash, dot or host name inside them cannot
    // be taken for part of the place.
    const size_t queryStart = std::min(link.find_first_of("?#"), link.size());
    const std::string place = link.substr(0, queryStart);
    const std::string custom = customScheme;
    std::string page;
    const auto web = std::find_if(std::begin(webSchemes), std::end(webSchemes), [&](std::string_view scheme) {
        // A place shorter than the scheme gives a shorter piece, which cannot be equal to it.
        return lower(place.substr(0, scheme.size())) == scheme;
    });
    if (lower(place.substr(0, custom.size())) == custom) {
        // After the custom scheme the page stands where a host would, and is read as a host is: in lower case. The
        // game's host may stand there too, with the page after it.
        page = place.substr(custom.size());
        const size_t wordEnd = std::min(page.find('/'), page.size());
        // Only the first word is lowered; anything behind it keeps its case, so a page that
        // follows the game's host must still match exactly.
        page = lower(page.substr(0, wordEnd)) + page.substr(wordEnd);
        if (page.starts_with(DeepLinkSharing::deepLinkHost + "/"))
            page.erase(0, DeepLinkSharing::deepLinkHost.size() + 1);
    } else if (web != std::end(webSchemes)) {
        const size_t hostEnd = std::min(place.find('/', web->size()), place.size());
        // The whole text up to the first slash is compared, so a port, a user name or a longer
        // domain around the host makes the link name nothing.
        if (lower(place.substr(web->size(), hostEnd - web->size())) != DeepLinkSharing::deepLinkHost) return {};
        // Without a slash hostEnd is already the end, and one past it would make substr throw; the
        // minimum gives an empty page instead, which is not in the list.
        page = place.substr(std::min(hostEnd + 1, place.size()));
    } else {
        return {};
    }
    // The page is the path's first word, whatever follows it (".php", a closing "/" or more path).
    page.resize(std::min(page.find_first_of("./"), page.size()));
    return std::find(std::begin(linkedPages), std::end(linkedPages), page) != std::end(linkedPages) ? page
                                                                                                    : std::string();
}

// Keys and values are separated before they are decoded, so an escaped "&" or "=" stays part of
// its value: "R=12&c=a%3Db" gives r as "12" and c as "a=b".
std::optional<std::map<std::string, std::string>> DeepLinkingHandler::GetParamsDict(const std::string& url) {
    const size_t q = url.find('?');
    if (q == std::string::npos || q + 1 >= url.size()) return std::nullopt;
    std::string query = url.substr(q + 1);
    if (const size_t fragment = query.find('#'); fragment != std::string::npos) query.resize(fragment);
    std::map<std::string, std::string> params;
    for (const auto& piece : Delimited::split(query, '&')) {
        // Doubled or trailing "&" signs leave empty pieces, which would otherwise add an entry
        // with an empty key.
        if (piece.empty()) continue;
        const size_t eq = piece.find('=');
        const std::string key = lower(decode(piece.substr(0, eq)));
        // Only the first "=" separates, so a value may contain more of them. A key without "="
        // gets an empty value, and of a repeated key the last value stays.
        params[key] = eq == std::string::npos ? "" : decode(piece.substr(eq + 1));
    }
    return params;
}

void DeepLinkingHandler::Instance_LinkActivated(const std::string& linkActivationUri) {
    if (!Guard()) return;
    const std::string page = LinkedPage(linkActivationUri);
    if (page.empty()) return;
    // A link without a query gets an empty map, so every parameter reads as empty and none of the
    // pages below acts.
    const auto params = GetParamsDict(linkActivationUri).value_or(std::map<std::string, std::string>{});
    auto get = [&](const char* key) {
        auto it = params.find(key);
        return it == params.end() ? std::string() : it->second;
    };
    // Here "p" is a plain player id, while in a simulation link it is the encoded part of one.
    if (page == "verify" && !get("p").empty() && !get("c").empty())
        if (auto p = Delimited::parseLong(get("p"))) VerifyEmailFunc(*p, get("c"));
    if (page == "verified_email" && !get("p").empty())
        if (auto p = Delimited::parseLong(get("p"))) EmailVerifiedFunc(*p);
    // "c" is not required, because the encoded number and the time may have no leading digits in
    // common. Empty "q" or "s" are refused by the decoder.
    if (page == "view_replay" && !get("r").empty() && !get("t").empty())
        if (auto d = DeepLinkSharing::DecodeValueTimestamp(get("r"), get("t"), get("c"), get("q"), get("s")))
            ViewReplayFunc(static_cast<int>(d->first));
    if (page == "simlink" && !get("p").empty() && !get("t").empty())
        if (auto d = DeepLinkSharing::DecodeValueTimestamp(get("p"), get("t"), get("c"), get("q"), get("s")))
            SimlinkFunc(static_cast<int>(d->first), d->second);
}

namespace {

// Confirms the player's address to the server, by the mailed code or "x" for an address confirmed elsewhere; the
// reply's credits are taken only if nothing changed them while it was out.
void sendEmailVerify(int64_t playerId, const std::string& code) {
    NetRequest::NetRequest_emailVerify(
        static_cast<int>(playerId), code,
        [credits = PlayerInfo::balanceChanges(CurrencyType::Credits)](const std::string& res,
                                                                      const NetRequestException* exc, const std::any&) {
            if (exc) return;
            // The balance is the first field of the first record of the first section: "250,7;3@x"
            // gives "250". A first field that is no number leaves the credits as they are, and the
            // message is still shown.
            const auto record =
                Delimited::split(Delimited::split(Delimited::split(res, '@').front(), ';').front(), ',');
            if (auto balance = Delimited::parseInt(record.front()))
                PlayerInfo::SetCurrencyFromServer(CurrencyType::Credits, *balance, credits);
            Toast::Display(ML::Text("email_subscribe_confirmed"), Toast::ToastType::Error);
        });
}

} // namespace

// The player id is compared when the link is acted on, not when it is put aside. A link meant for
// another player then ends without a message.
void DeepLinkingHandler::VerifyEmailFunc(int64_t playerId, const std::string& verificationCode) {
    if (!Guard()) return;
    linkEvent("VerifyEmail");
    const std::string code = CustomAliasValidation::Trim(verificationCode);
    if (Defer()) {
        verifyEmailSet = true;
        verifyEmailPlayerId = playerId;
        // Kept trimmed but unescaped, because RunPending passes it through this function again and
        // it would otherwise be escaped twice.
        verifyEmailVerificationCode = code;
        return;
    }
    if (playerId != PlayerInfo::playerId()) return;
    // GetParamsDict has decoded the code, so it is escaped anew for the request.
    sendEmailVerify(playerId, Encoding::urlEscape(code));
}

void DeepLinkingHandler::EmailVerifiedFunc(int64_t playerId) {
    if (!Guard()) return;
    Analytics::event("EmailVerified", {{"Action", "Follow"}});
    if (Defer()) {
        verifyEmailSet = true;
        verifyEmailPlayerId = playerId;
        verifyEmailVerificationCode = "x";
        return;
    }
    if (playerId != PlayerInfo::playerId()) return;
    sendEmailVerify(playerId, "x");
}

// Asks the server about the replay before leaving the scene, and loads it only if this
// installation has all three versions it was recorded with.
void DeepLinkingHandler::ViewReplayFunc(int replayId) {
    if (!Guard()) return;
    linkEvent("ViewReplay");
    if (Defer()) {
        viewReplaySet = true;
        viewReplayId = replayId;
        return;
    }
    if (!CanInstantlyRedirect()) return;
    NetRequest::NetRequest_deeplinkedReplayInfo(
        replayId, [replayId](const std::string& res, const NetRequestException* exc, const std::any&) {
            // A failed request ends without the message below, which is kept for replies that do
            // not offer a playable replay.
            if (exc) return;
            const auto sections = Delimited::split(res, '@');
            std::optional<Triplet<int, int, int>> versions;
            bool testHack = false;
            if (res.starts_with("1") && sections.size() > 1) {
                const auto f = Delimited::split(Delimited::split(sections[1], ';').front(), ',');
                // kindField is the highest index used, so one size check covers all three fields.
                if (f.size() > kindField && f[availableField] == "1" && f[versionsField].size() >= shortestVersions) {
                    // The versions are separated by the character with code 1; the numbers 3, 4
                    // and 5 become the triplet (3, 4, 5). With fewer than three parts, or a part
                    // that is no number, versions stays empty.
                    const auto v = Delimited::split(f[versionsField], '\x01');
                    const auto a = v.size() >= 3 ? Delimited::parseInt(v[0]) : std::nullopt;
                    const auto b = v.size() >= 3 ? Delimited::parseInt(v[1]) : std::nullopt;
                    const auto c = v.size() >= 3 ? Delimited::parseInt(v[2]) : std::nullopt;
                    if (a && b && c && VersionCheck::ReplaySupported(*a) &&
                        Persistence::NodeTypesVersionAvailable(*b) && Persistence::ProgramTypesVersionAvailable(*c))
                        versions = Triplet<int, int, int>(*a, *b, *c);
                    testHack = !f[kindField].starts_with("0");
                }
            }
            if (!versions) {
                Toast::Display(ML::Text("deeplink_viewReplay_replayNotAvailable"), Toast::ToastType::Error);
                return;
            }
            // Both statics are changed only once the replay is known to be playable; a refused one
            // leaves them untouched.
            NetAdministrationControls::reopenAfterReturning = NetAdministrationControls::ReopenAfterReturning::None;
            SceneInfo::skipRecordingPreviousSceneOnce = true;
            NetFightControls::LoadFight(testHack ? NetFightControls::FightMode::TestHackReplay
                                                 : NetFightControls::FightMode::Replay,
                                        replayId, *versions);
        });
}

// The checks run from the general to the particular: tutorials, waiting, scene, own link, age.
// Since the age is measured when the link is acted on, time spent waiting in the pending slot
// counts too.
void DeepLinkingHandler::SimlinkFunc(int targetId, int64_t timestamp) {
    if (!Guard()) return;
    linkEvent("SimulationLink");
    if (Defer()) {
        simlinkSet = true;
        simlinkPlayerId = targetId;
        simlinkTimestamp = timestamp;
        return;
    }
    if (!CanInstantlyRedirect()) return;
    if (targetId == PlayerInfo::playerId()) {
        Ngui_GenericOKDialog::Display(ML::Text("deeplink_simlink_cannotAttackSelf_title"),
                                      ML::Text("deeplink_simlink_cannotAttackSelf_text"), nullptr, true);
        return;
    }
    // With 12 hours the limit is 43,200,000 ms, and a link of exactly that age still passes. Both
    // times carry the same offset, so the plain difference is the age.
    if (DeepLinkSharing::GetCurrentTimeMillis() - timestamp > SIMLINK_MAX_HOURS * millisPerHour) {
        Toast::Display(ML::Text("deeplink_simlink_tooOld"), Toast::ToastType::Error);
        return;
    }
    // This function is static, but a routine needs a component to run on; without an instance the
    // link ends here.
    if (DeepLinkingHandler* h = instance()) h->startRoutine(h->SimlinkFuncRoutine(targetId, timestamp));
}

Routine DeepLinkingHandler::SimlinkFuncRoutine(int targetId, int64_t) {
    // The scene may still be setting itself up after a load, so the request waits, one frame at a
    // time.
    while (!SceneInfo::actSceneReady)
        co_await Wait::nextFrame();
    // Asked again because the scene can have changed during the wait.
    if (!CanInstantlyRedirect()) co_return;
    NetRequest::NetRequest_CheckForNetTestHackAvailability(
        targetId, PlayerInfo::playerId(),
        [targetId](const std::string&, const NetRequestException* exc, const std::any&) {
            if (exc) {
                Toast::Display(ML::Text("deeplink_simlink_tooSoonSinceLastAttempt"), Toast::ToastType::Error);
                return;
            }
            SceneInfo::skipRecordingPreviousSceneOnce = true;
            NetFightControls::LoadFight(NetFightControls::FightMode::TestHack, targetId);
        });
}

// Static fields keep their values when the component goes, so they have to be cleared by hand.
// SIMLINK_MAX_HOURS is left as it is.
void DeepLinkingHandler::ResetRun() {
    verifyEmailSet = viewReplaySet = simlinkSet = false;
    verifyEmailPlayerId = simlinkTimestamp = 0;
    verifyEmailVerificationCode.clear();
    viewReplayId = simlinkPlayerId = 0;
}

} // namespace zq
