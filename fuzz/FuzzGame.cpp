#include "FuzzGame.h"

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "core/state/Persistence.h"
#include "fight/NetFightControls.h"
#include "platform/net/Http.h"
#include "server/tables/GameTables.h"

namespace zq::fuzz {

namespace {

class AnsweringTransport : public HttpTransport {
public:
    std::function<std::string(const std::string&)> answer;
    void start(const std::shared_ptr<HttpTransfer>& transfer, const HttpRequest& request) override {
        HttpResponse r;
        r.outcome = HttpResponse::Outcome::Completed;
        r.status = 200;
        r.body = answer ? answer(request.url) : "";
        if (r.body.empty()) r.body = "ok";
        Http::complete(transfer, r);
    }
};

std::shared_ptr<AnsweringTransport>& transport() {
    static auto t = std::make_shared<AnsweringTransport>();
    return t;
}

// A fight that does not get ready in this many frames has given up (an error dialog, or back to the globe).
constexpr int kMaxLoadFrames = 150;

} // namespace

const host::FightFile& recordedFight() {
    static const host::FightFile file = host::ReadFightFile(ZQ_FUZZ_FIGHT);
    return file;
}

host::RecordedFight& game() {
    static host::RecordedFight* fight = [] {
        auto* f = new host::RecordedFight(recordedFight(), false);
        Http::setTransport(transport());
        const char* assets = std::getenv("ZERLINQ_ASSETS");
        const auto tables = server::GameTables::load(
            (std::filesystem::path(assets ? assets : ZERLINQ_DEFAULT_ASSETS) / "tables").string());
        // The game's own tables for the scenes other than the fight (which reads the archived ones it was fought
        // under), and those a fight does not read at all.
        Persistence::SaveNodeTypes(2, tables->nodeTypesText().text);
        Persistence::SaveProgramTypes(2, tables->programTypesText().text);
        Persistence::SaveHints(1, tables->hintsText().text);
        Persistence::SaveNews(1, tables->newsText().text);
        Persistence::SaveMissions(1, tables->missionsText().text);
        Persistence::SaveWorldNews(1, tables->worldNewsText().text);
        return f;
    }();
    return *fight;
}

void answerRequests(std::function<std::string(const std::string& url)> answer) {
    game();
    transport()->answer = std::move(answer);
}

bool playFight(const std::string& replay, int framesAfter) {
    host::RecordedFight& fight = game();
    const std::string reply = host::AsServerSendsIt(replay);
    answerRequests([reply](const std::string& url) {
        return url.find("fight_get_replay=1") != std::string::npos ? reply : std::string();
    });
    fight.Load();
    auto ready = [] { return NetFightControls::instance && NetFightControls::instance->sceneReady; };
    for (int i = 0; i < kMaxLoadFrames && !ready(); ++i)
        fight.Frame();
    if (!ready()) return false;
    for (int i = 0; i < framesAfter; ++i)
        fight.Frame();
    return true;
}

} // namespace zq::fuzz
