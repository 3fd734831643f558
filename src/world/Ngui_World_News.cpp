/*
 * Runs the news ticker. After a short wait the lines are collected, the box is measured and the
 * labels are given their first lines. From then on frame() moves the labels left and, when the
 * leftmost has passed out of the box, Re() draws a new line for it and puts it at the right end.
 * The label list is kept in screen order, so its front is the next to recycle and its back is what
 * the next line is placed behind. Mission news joins later if the mission logs are not ready at
 * the start.
 */
#include "world/Ngui_World_News.h"

#include <algorithm>

#include "core/protocol/NetRequest.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Random.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "world/Globe_Country.h"
#include "world/MissionManager.h"
#include "world/NetWorldControls.h"

namespace zq {

namespace {
// A box this many lines wide spaces them by its width over this.
constexpr float kLinesPerBox = 7;

void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // does not loop forever. The search text must not be empty.
    for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
        text.replace(at, from.size(), to);
}
} // namespace

float Ngui_World_News::spacing() const {
    // The extents are half sizes, hence the 2. With the default least gap of 250, a box 2100 wide
    // gives 300, while one 1400 wide would give 200 and so stays at 250.
    return std::max(desiredSpacing, 2 * newsBoxBounds.extents.x / kLinesPerBox);
}

void Ngui_World_News::start() {
    startRoutine(StartTicker());
}

Routine Ngui_World_News::StartTicker() {
    // Until both waits are over and inited is set, frame() leaves the labels alone.
    co_await Wait::endOfFrame();
    co_await Wait::endOfFrame();
    InitTexts();
    if (Sprite* box = newsBox.get(); box && scrollPanel) {
        const Rect r = box->rectIn(*scrollPanel);
        newsBoxBounds.center = r.center();
        newsBoxBounds.extents = {r.w * 0.5f, r.h * 0.5f};
    }
    const float left = newsBoxBounds.center.x - newsBoxBounds.extents.x;
    const float right = newsBoxBounds.center.x + newsBoxBounds.extents.x;
    if (!newsLabels.empty())
        if (Label* last = newsLabels.back().get()) {
            glm::vec3 p = last->object().localPosition();
            // The last label serves as the anchor that the first recycled label is placed behind,
            // so this random offset varies where the ticker begins. For a box from -350 to 350 it
            // lies between -700 and -350.
            p.x = Random::range(left, left + (right - left) * 0.5f) - right;
            last->object().setLocalPosition(p);
        }
    // One turn per label gives each a line and brings the list back to its original order, the
    // anchor being placed last.
    for (size_t i = 0, n = newsLabels.size(); i < n; ++i)
        Re();
    inited = true;
}

void Ngui_World_News::InitTexts() {
    // Rebuilt from nothing, as frame() calls this again when the mission logs arrive; the turns
    // since shown start anew too.
    allNews.clear();
    for (const auto& record : Delimited::split(Persistence::GetWorldNews().value_or(""), ';')) {
        if (record.size() <= 1) continue;
        const auto fields = Delimited::split(record, ',');
        const auto id = Delimited::parseInt(fields[0]);
        if (!id) continue;
        std::string text = ML::Text("worldNews_" + std::to_string(*id));
        if (text.empty()) continue;
        int weight = 1;
        if (fields.size() > 1) {
            const std::string key = Unicode::toLower(fields[1]);
            // Keys match regardless of case, and the first matching pair wins.
            for (const auto& pair : weights)
                if (Unicode::toLower(pair.item1) == key) {
                    weight = pair.item2;
                    break;
                }
        }
        allNews.emplace_back(kNeverShown, weight, std::move(text));
    }
    if (!MissionManager::missionLogsReady()) {
        MissionManager::RequestLogsRefresh();
        // missionNewsIncluded stays false, which makes frame() collect the lines again once the
        // logs are ready.
        return;
    }
    for (const auto& mission : MissionManager::GetMissionsWithCurrentlyActiveWorldNews())
        allNews.emplace_back(kNeverShown, kMissionNewsWeight, mission->messageBoxMessage());
    missionNewsIncluded = true;
}

float Ngui_World_News::LabelX(size_t i) const {
    const Label* l = newsLabels[i].get();
    return l ? l->object().localPosition().x : 0;
}

void Ngui_World_News::frame() {
    if (!inited) return;
    if (!missionNewsIncluded && MissionManager::missionLogsReady()) InitTexts();
    // Without a line the ticker stands still.
    if (allNews.empty() || newsLabels.empty() || !newsLabels.front()) return;
    const glm::vec3 first = newsLabels.front()->object().localPosition();
    const auto step = scrollSpeed * static_cast<float>(Engine::deltaTime());
    for (auto& ref : newsLabels)
        if (Label* l = ref.get()) {
            glm::vec3 p = l->object().localPosition();
            // Height and depth come from the first label, which keeps all labels on one line.
            l->object().setLocalPosition({p.x - step, first.y, first.z});
        }
    // A label's x is its right end, so it has left the box entirely here. At most one label is
    // recycled per frame.
    if (LabelX(0) < newsBoxBounds.center.x - newsBoxBounds.extents.x) Re();
}

std::string Ngui_World_News::Fill(const std::string& line) {
    // Decoded before the names go in, so that the names, decoded on their own, are not decoded
    // twice.
    std::string text = NetRequest::ReplaceSpecialDelims(line);
    // Names arrive as the server wrote them, with their own delimiters as codes.
    const std::string bestInCountry = NetRequest::ReplaceSpecialDelims(NetWorldControls::bestPlayerInCountry);
    replaceAll(text, "<country>", Globe_Country::GetCountryName(PlayerInfo::countryId()));
    // The closing bracket is part of the match, so this does not touch <player_best_country> or
    // <player_best_world>.
    replaceAll(text, "<player>", bestInCountry);
    replaceAll(text, "<player_best_country>", bestInCountry);
    replaceAll(text, "<attacks_count>", ML::ToString(serverNewsStats_attacks));
    replaceAll(text, "<player_best_world>", NetRequest::ReplaceSpecialDelims(serverNewsStats_bestHacker));
    replaceAll(text, "<global_losses>", ML::ToString(serverNewsStats_moneyLooted));
    return text;
}

void Ngui_World_News::Re() {
    if (newsLabels.empty() || allNews.empty()) return;
    Ref<Label> label = newsLabels.front();
    newsLabels.erase(newsLabels.begin());
    for (auto& line : allNews)
        ++line.item1;
    const bool bestKnown = !NetWorldControls::bestPlayerInCountry.empty();
    auto eligible = [&](const Triplet<int, int, std::string>& line) {
        // A line just shown has count 0 and each turn adds 1, so it sits out three turns and can
        // return on the fourth. The open "<player" covers every placeholder that begins so; such
        // lines wait until the country's best player is known.
        return line.item1 > kTurnsBeforeAgain && (bestKnown || line.item3.find("<player") == std::string::npos);
    };
    int sum = 0;
    for (const auto& line : allNews)
        if (eligible(line)) sum += line.item2;
    size_t chosen = 0;
    if (sum > 0) {
        // Each eligible line owns a stretch of numbers as long as its weight. Weights 1, 5 and 1
        // make a sum of 7: 0 picks the first, 1 to 5 the second, 6 the third.
        const int r = Random::rangeInclusive(0, sum - 1);
        int t = 0;
        for (size_t i = 0; i < allNews.size(); ++i) {
            if (!eligible(allNews[i])) continue;
            if (t <= r && r < t + allNews[i].item2) {
                chosen = i;
                break;
            }
            t += allNews[i].item2;
        }
    } else {
        // With few lines all may be waiting their turns; then any line is drawn with equal chance,
        // even one just shown.
        chosen = static_cast<size_t>(Random::rangeInclusive(0, static_cast<int>(allNews.size()) - 1));
    }
    allNews[chosen].item1 = 0;
    if (Label* l = label.get()) {
        // The text must be set before the width is measured.
        l->setText(Fill(allNews[chosen].item3));
        const float width = scrollPanel ? l->rectIn(*scrollPanel).w : l->rect().w;
        const glm::vec3 last = newsLabels.empty() || !newsLabels.back() ? l->object().localPosition()
                                                                        : newsLabels.back()->object().localPosition();
        // Since x is the right end, the label's own width is added to the gap: behind a label
        // ending at 100, with gap 250 and width 400, it ends at 750 and begins at 350. A sole
        // label is placed from its own old position.
        l->object().setLocalPosition({last.x + spacing() + width, last.y, last.z});
    }
    newsLabels.push_back(label);
}

} // namespace zq
