/*
 * Picks a random hint whose range of Core levels includes the last known one and puts it on the
 * label under an uppercase heading. The table is parsed into a cache on first use; start() gets
 * its hint from GetRandomHint(), which gathers the fitting, translated hints before it draws one.
 */
#include "core/text/Hints.h"

#include <optional>
#include <random>

#include "core/state/Persistence.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Log.h"
#include "platform/text/Unicode.h"
#include "platform/ui/Label.h"

namespace zq {

namespace {
std::optional<std::vector<Hints::HintRecord>> parsed;
constexpr size_t shortestRecord = 2;
constexpr size_t hintFields = 4;

std::string hintTerm(int id) {
    return "hint_" + std::to_string(id);
}
} // namespace

void Hints::Init() {
    if (parsed) return;
    // Set before reading, so that a missing table counts as parsed and empty.
    parsed.emplace();
    std::string table = Persistence::GetHints().value_or("");
    for (std::string_view record : Delimited::splitViews(table, ';')) {
        if (record.size() <= shortestRecord) continue;
        DelimitedText f(record, ',', "hint record");
        if (f.size() < hintFields) continue;
        auto id = Delimited::parseInt(f.view(0));
        auto lowest = Delimited::parseInt(f.view(2));
        auto highest = Delimited::parseInt(f.view(3));
        if (!id || !lowest || !highest) {
            Log::warning("Skipped a malformed hint record");
            continue;
        }
        // The order changes here: a record "7,x,2,5" becomes (2, 5, 7), with the id last.
        parsed->emplace_back(*lowest, *highest, *id);
    }
}

const std::vector<Hints::HintRecord>& Hints::hints() {
    Init();
    return *parsed;
}

void Hints::ForgetParsedTable() {
    parsed.reset();
}

std::string Hints::GetRandomHint(int coreLevel) {
    Init();
    std::vector<std::string> candidates;
    for (const HintRecord& h : *parsed) {
        if (coreLevel < h.item1 || coreLevel > h.item2) continue;
        // Asked first because ML::Text logs an error for a term without a translation.
        if (!ML::HasLocalizedTerm(hintTerm(h.item3))) continue;
        std::string text = ML::Text(hintTerm(h.item3));
        if (!text.empty()) candidates.push_back(std::move(text));
    }
    if (candidates.empty()) return "";
    static std::mt19937 engine{std::random_device{}()};
    // Both bounds are inclusive, and the empty list has returned above, so size() - 1 cannot wrap
    // round.
    std::uniform_int_distribution<size_t> pick(0, candidates.size() - 1);
    return candidates[pick(engine)];
}

void Hints::start() {
    std::string hint = GetRandomHint(Persistence::GetLastKnownCoreLevel());
    for (char& c : hint)
        if (c == '\x01') c = ',';
    // Without a hint the heading is left out too, and the label is emptied.
    labelText_ = hint.empty() ? "" : Unicode::toUpper(ML::Text("splash_hint")) + ": " + hint;
    if (Label* label = hintLabel.get()) label->setText(labelText_);
}

} // namespace zq
