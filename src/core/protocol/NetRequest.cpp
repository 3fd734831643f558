/*
 * Carries commands to the game server. A query gets the version, session and signature, then Start
 * runs WaitForRequest as a routine on the carrier. The routine consumes the static
 * nextRequestTimeoutMode, sends the transfer, lists it in currentlyActiveRequests if it is
 * tracked, and after the wait leads the result to the callback, HandleServerError, a retry or
 * NetRelatedError. SetServer must come first, since signing uses the origin length and secret it
 * stores, and a mode must be set right before the request it is meant for.
 */
#include "core/protocol/NetRequest.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/protocol/ConnectionTester.h"
#include "core/protocol/RequestSignature.h"
#include "core/state/PlayerInfo.h"
#include "core/state/ServerMaintenanceInfo.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/net/Encoding.h"
#include "platform/net/Http.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "shell/start/SceneInfo.h"
#include "shell/start/VersionCheck.h"

namespace zq {

namespace {

constexpr std::string_view scriptPath = "/req.php";
constexpr const char* carrierName = "Zzz_NetRequest";
// The parameters whose values never reach a log or a report.
constexpr std::string_view credentialParameters[] = {
    "&password=", "&session_id=", "&authCode=", "&token=", "&old_token=", "&code=", "&vc="};

struct Server {
    std::string url;
    // Length of the address without the script path: a scheme of 8 characters and a host of 9 give
    // 17.
    size_t originLength = 0;
    std::string cmd_id_secret; // agreed with the server's operator
};

Server& server() {
    static Server s;
    return s;
}

Ref<NetRequest> carrier;

bool isLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    return host.starts_with("127.");
}

// In these scenes a failure goes to the callback, because the recovery road would only lead back
// to the start scene.
bool inStartScenes() {
    SceneType t = SceneInfo::GetSceneType();
    return t == SceneType::Splash || t == SceneType::VersionCheck;
}

void replaceAll(std::string& s, char from, char to) {
    std::replace(s.begin(), s.end(), from, to);
}

} // namespace

// Stores nothing until the tests have passed, so a throw leaves the former server in place.
void NetRequest::SetServer(const std::string& origin, const std::string& secret) {
    std::string_view o = origin;
    std::string_view hostAndPort;
    if (o.starts_with("https://"))
        hostAndPort = o.substr(8);
    else if (o.starts_with("http://"))
        hostAndPort = o.substr(7);
    else
        throw std::invalid_argument("the game server's address must begin with https:// (" + origin + ")");
    // Even a lone trailing slash is refused, because scriptPath is appended to the origin as it
    // stands.
    if (hostAndPort.empty() || hostAndPort.find_first_of("/?#") != std::string_view::npos)
        throw std::invalid_argument("the game server's address is a scheme and a host only (" + origin + ")");
    if (o.starts_with("http://")) {
        std::string_view host = hostAndPort;
        if (host.starts_with('[')) {
            // The brackets stay and the port goes: "[::1]:8080" becomes "[::1]". Without a closing
            // bracket npos + 1 wraps to 0, and the empty host fails the loopback test.
            host = host.substr(0, host.find(']') + 1);
        } else if (size_t colon = host.rfind(':'); colon != std::string_view::npos) {
            host = host.substr(0, colon);
        }
        if (!isLoopbackHost(host))
            throw std::invalid_argument("plain http is only for a server on this machine (" + origin + ")");
    }
    server() = Server{origin + std::string(scriptPath), origin.size(), secret};
}

const std::string& NetRequest::serverUrl() {
    return server().url;
}
size_t NetRequest::serverUrlDomainPartLentgh() {
    return server().originLength;
}

std::string NetRequest::AddCheckSum(const std::string& url) {
    return RequestSignature::sign(url, server().originLength, server().cmd_id_secret);
}

std::string NetRequest::Base64ToUrl(const std::string& base64String) {
    return RequestSignature::base64ToUrl(base64String);
}

// Cuts the values and keeps the names, so "&token=abc&x=1" becomes "&token=&x=1".
std::string NetRequest::WithoutCredentials(const std::string& url) {
    std::string out = url;
    for (std::string_view name : credentialParameters) {
        size_t at = 0;
        while ((at = out.find(name, at)) != std::string::npos) {
            size_t valueStart = at + name.size();
            size_t valueEnd = out.find('&', valueStart);
            out.erase(valueStart, (valueEnd == std::string::npos ? out.size() : valueEnd) - valueStart);
            // The search goes on from the cut, so a repeated parameter is emptied too.
            at = valueStart;
        }
    }
    return out;
}

NetRequest* NetRequest::instance() {
    return carrier.get();
}

// Must run before Start, which uses the carrier without a test. A NetRequest found among the
// existing objects is taken over before a new one is made.
void NetRequest::CheckInstance() {
    if (carrier) return;
    NetRequest* found = Engine::findObjectOfType<NetRequest>(true);
    if (!found) found = &Engine::createObject(carrierName).addComponent<NetRequest>();
    SceneObject* root = found->object().root();
    root->keepAcrossLoads();
    carrier = Ref<NetRequest>(found);
}

bool NetRequest::CurrentlyActiveRequestsSorter(const TrackedRequest& a, const TrackedRequest& b) {
    return a.item1 < b.item1;
}

// Restores the delimiters that values carry as the characters 3, 2 and 1. Use it after splitting a
// reply, or the restored ones would be taken for separators.
std::string NetRequest::ReplaceSpecialDelims(std::string s) {
    replaceAll(s, delim_indata0, '@');
    replaceAll(s, delim_indata1, ';');
    replaceAll(s, delim_indata2, ',');
    return s;
}

// Replays are delimited text too, so "a;b" is kept as "a", 0x11, "b" until DecodeAliasFromReplay
// turns it back.
std::string NetRequest::EncodeAliasForReplay(std::string alias) {
    replaceAll(alias, '@', inAliasDelim0ReplaySubstitute);
    replaceAll(alias, ';', inAliasDelim1ReplaySubstitute);
    replaceAll(alias, ',', inAliasDelim2ReplaySubstitute);
    return alias;
}

std::string NetRequest::DecodeAliasFromReplay(std::string alias) {
    replaceAll(alias, inAliasDelim0ReplaySubstitute, '@');
    replaceAll(alias, inAliasDelim1ReplaySubstitute, ';');
    replaceAll(alias, inAliasDelim2ReplaySubstitute, ',');
    return alias;
}

// Text that cannot be decoded gives an empty string, the same as an encoded empty one.
std::string NetRequest::DecodeStringFromBase64(const std::string& stringToDecode) {
    return Encoding::base64Decode(stringToDecode).value_or("");
}

void NetRequest::NetRequest_url(const std::string& requestUrl, ProcessWebResultCallback callback, std::any misc,
                                double timeout, int retryRequestCount, bool surviveSceneChange) {
    std::string text = requestUrl + "&app_version=" + std::to_string(VersionCheck::appVersion());
    if (!PlayerInfo::sessionId.empty()) text += "&session_id=" + PlayerInfo::sessionId;
    CheckInstance();
    // Signing comes last, so that the version and session are part of the text handed to it.
    std::string signedUrl = AddCheckSum(text);
    Log::debug("RequestUrl: {}", WithoutCredentials(signedUrl));
    Start(RequestData(std::move(signedUrl), ""), std::move(callback), std::move(misc), timeout, retryRequestCount,
          surviveSceneChange);
}

void NetRequest::NetRequest_url_post(const std::string& requestUrl,
                                     const std::vector<std::pair<std::string, std::string>>& postFields,
                                     ProcessWebResultCallback callback, std::any misc, double timeout,
                                     int retryRequestCount, bool surviveSceneChange) {
    std::string text = requestUrl + "&app_version=" + std::to_string(VersionCheck::appVersion());
    if (!PlayerInfo::sessionId.empty()) text += "&session_id=" + PlayerInfo::sessionId;
    CheckInstance();
    // Fields a=1 and b=2 give "a=1&b=2". The form is not passed to AddCheckSum, and with no fields
    // it stays empty, which makes WaitForRequest leave the method and body unset.
    std::string form;
    for (const auto& [key, value] : postFields) {
        if (!form.empty()) form += '&';
        form += key + "=" + value;
    }
    Start(RequestData(AddCheckSum(text), std::move(form)), std::move(callback), std::move(misc), timeout,
          retryRequestCount, surviveSceneChange);
}

void NetRequest::Start(RequestData data, ProcessWebResultCallback callback, std::any misc, double timeout,
                       int retryRequestCount, bool surviveSceneChange) {
    // Remembers the scene load the request belongs to; -1 turns the later comparison off.
    int sceneLoadIdBeforeRequest = surviveSceneChange ? -1 : SceneInfo::sceneLoadId;
    // Counts repeats after the first send: the default -1 gives one repeat, 1 gives none and 3
    // gives two. The timeout mode may still override it.
    int triesRemaining = retryRequestCount <= 0 ? 1 : retryRequestCount - 1;
    carrier->startRoutine(WaitForRequest(std::move(data), std::move(callback), std::move(misc),
                                         sceneLoadIdBeforeRequest, timeout, triesRemaining, true));
    // Must stay after startRoutine: the routine reads the mode at its beginning, and an earlier
    // reset would lose the builder's choice.
    nextRequestTimeoutMode = TimeoutMode::Timeout_DEFAULT_REPEATING;
}

// Parameters are taken by value because the routine outlives its caller; references could dangle
// once it has suspended at co_await.
Routine NetRequest::WaitForRequest(RequestData requestData, ProcessWebResultCallback callback, std::any misc,
                                   int sceneLoadIdBeforeRequest, double specifiedTimeout, int triesRemaining,
                                   bool firstTry) {
    using M = TimeoutMode;
    HttpRequest request;
    request.url = requestData.uri();
    if (!requestData.postData().empty()) {
        request.method = "POST";
        request.body = requestData.postData();
    }
    request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}, {"Accept-Charset", "utf-8"}};

    TimeoutMode timeoutMode = nextRequestTimeoutMode;
    // Consumed at once, so that a request started during the wait does not inherit this mode.
    nextRequestTimeoutMode = M::Timeout_DEFAULT_REPEATING;
    bool dontCareMode = false, ignoreErrorsMode = false, handleErrorsMode = false;
    double timeout = DEFAULT_TIMEOUT;
    // Repeating modes keep the caller's count and the others set it to 0. The manual modes also
    // overwrite firstTry, since their caller does the repeating and tells by the mode which try
    // this is.
    switch (timeoutMode) {
    case M::Timeout_DEFAULT_REPEATING:
        break;
    case M::Timeout_DEFAULT_NOREPEAT:
        triesRemaining = 0;
        break;
    case M::Timeout_DEFAULT_MANUAL_FIRSTTRY:
        triesRemaining = 0;
        firstTry = true;
        break;
    case M::Timeout_CONNCHECK_MANUAL_FIRSTTRY:
        timeout = CONNCHECK_TIMEOUT;
        triesRemaining = 0;
        firstTry = true;
        break;
    case M::Timeout_CONNCHECK_MANUAL_RETRY:
        timeout = CONNCHECK_TIMEOUT;
        triesRemaining = 0;
        // Puts the tracked deadline at the sending time, so the indicator shows at once.
        firstTry = false;
        break;
    case M::Timeout_DEFAULT_REPEATING_IGNOREERRORS:
        ignoreErrorsMode = true;
        break;
    case M::Timeout_DEFAULT_REPEATING_HANDLEERRORS:
        handleErrorsMode = true;
        break;
    case M::Timeout_DEFAULT_NOREPEAT_HANDLEERRORS:
        triesRemaining = 0;
        handleErrorsMode = true;
        break;
    case M::Timeout_HALFTIME_NOREPEAT_DONTCARE:
        timeout = HALFTIME_TIMEOUT;
        triesRemaining = 0;
        dontCareMode = true;
        break;
    case M::Timeout_DEFAULT_NOREPEAT_IGNOREERRORS_SILENTTIMEOUTS:
        triesRemaining = 0;
        ignoreErrorsMode = true;
        break;
    case M::Timeout_DEFAULT_TRIPLEREPEATING:
        // Only on the first send: a retry carries the same mode, and setting 2 again would repeat
        // without end. The count runs 2, 1, 0, which makes three sends.
        if (firstTry) triesRemaining = STANDARD_RETRY_COUNT;
        break;
    }
    // A positive timeout from the caller beats that of the mode; the default -1 leaves the mode's
    // in force.
    if (specifiedTimeout > 0) timeout = specifiedTimeout;
    request.timeoutSeconds = timeout;
    // A request the game never repeats (a purchase, an edit) is never repeated below it either.
    request.atMostOnce = triesRemaining == 0 && firstTry;

    std::shared_ptr<HttpTransfer> transfer = Http::send(request);
    // Requests left out of the list do not make the connection indicator show.
    bool tracked = !dontCareMode && timeoutMode != M::Timeout_DEFAULT_NOREPEAT_IGNOREERRORS_SILENTTIMEOUTS;
    if (tracked) {
        // A retry gets no fresh waiting time here, as the player has already waited through the
        // try before it.
        double deadline = Engine::realtimeSinceStartup() + (firstTry ? timeout : 0);
        TrackedRequest entry(deadline, timeout / 2, transfer);
        // Kept sorted by deadline, earliest first.
        auto at = std::upper_bound(currentlyActiveRequests.begin(), currentlyActiveRequests.end(), entry,
                                   CurrentlyActiveRequestsSorter);
        currentlyActiveRequests.insert(at, std::move(entry));
    }

    co_await transfer->wait();

    // Such a request was not tracked, so there is nothing to remove, and its result is dropped
    // whatever it is.
    if (dontCareMode) co_return;
    // Matched by transfer, since two requests may share a deadline. It comes before the exits
    // below, or the indicator would go on showing for a finished request.
    if (tracked) std::erase_if(currentlyActiveRequests, [&](const TrackedRequest& t) { return t.item3 == transfer; });

    const HttpResponse& response = transfer->response();
    bool droppedBySceneLoad = sceneLoadIdBeforeRequest >= 0 && sceneLoadIdBeforeRequest != SceneInfo::sceneLoadId;
    auto call = [&](const std::string& res, const NetRequestException* exc) {
        if (callback) callback(res, exc, misc);
    };

    if (response.outcome == HttpResponse::Outcome::Completed) {
        // Read before the scene test, so an announcement counts even when the reply itself is
        // dropped. With "90" arriving at 200 s the stored time is 290; "90.5" is only logged.
        std::string announced = response.header(std::string(maintenanceHeader));
        if (!announced.empty()) {
            if (auto seconds = Delimited::parseDouble(announced); seconds && std::floor(*seconds) == *seconds)
                ServerMaintenanceInfo::serverMaintenanceTime = Engine::realtimeSinceStartup() + *seconds;
            else
                Log::warning("Ignored a maintenance announcement that is not whole seconds: {}", announced);
        }
        if (droppedBySceneLoad) co_return;
        // Status 500 is an answer with a named error, so it is not repeated. The mode decides
        // whether it is ignored, handed to the callback or left to HandleServerError.
        if (response.status == 500) {
            NetRequestException exc = NetRequestException::FromResponse(response.body);
            if (ignoreErrorsMode) co_return;
            if (handleErrorsMode)
                call("", &exc);
            else
                HandleServerError(exc, callback, misc, requestData);
            co_return;
        }
        if (response.status == 200) {
            call(response.body, nullptr);
            // Written after the callback, so these values stand whatever the callback set. A 200
            // reply to another command thus also puts off the next timed check.
            ConnectionTester::lastTimeConnectionVerified = Engine::realtimeSinceStartup();
            ConnectionTester::invalidConnectionCounter = 0;
            co_return;
        }
        // Any other status is a failure like a broken transfer, so that no caller waits for ever.
    } else if (droppedBySceneLoad) {
        // A scene change also ends timed-out and broken requests quietly, with no retry and no
        // error road.
        co_return;
    }

    if (response.outcome == HttpResponse::Outcome::TimedOut) {
        if (triesRemaining > 0) {
            // The static mode was reset above, so it is set again for the retry to read. The retry
            // sends the same signed address with one try fewer.
            nextRequestTimeoutMode = timeoutMode;
            carrier->startRoutine(WaitForRequest(requestData, callback, misc, sceneLoadIdBeforeRequest,
                                                 specifiedTimeout, triesRemaining - 1, false));
            co_return;
        }
        if (ignoreErrorsMode) co_return;
        NetRequestException timedOut(NetRequestExceptionType::RequestTimedOut);
        // These callers repeat by themselves, so they must hear of the timeout instead of being
        // sent to the start scene.
        bool manual = timeoutMode == M::Timeout_DEFAULT_MANUAL_FIRSTTRY ||
                      timeoutMode == M::Timeout_CONNCHECK_MANUAL_FIRSTTRY ||
                      timeoutMode == M::Timeout_CONNCHECK_MANUAL_RETRY;
        if (handleErrorsMode || manual || inStartScenes())
            call("", &timedOut);
        else
            NetRelatedError();
        co_return;
    }

    // Broken transfers and statuses other than 200 and 500 arrive here without a retry, even with
    // tries left; only timeouts are repeated.
    if (ignoreErrorsMode) co_return;
    if (handleErrorsMode) {
        NetRequestException failed(NetRequestExceptionType::Unknown, "Unknown");
        call("", &failed);
    } else if (inStartScenes()) {
        NetRequestException failed = NetRequestException::FromResponse("");
        call("", &failed);
    } else {
        NetRelatedError();
    }
}

} // namespace zq
