/*
 * Reads one mission log record into its fields, converts the closing time from server to local
 * time, and collects the currency left on the nodes. A malformed number or date throws, so the
 * caller gets no partly filled log.
 */
#include "world/MissionLog.h"

#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "shell/start/ServerDateTime.h"

namespace zq {

namespace {
// Counting starts at 1; field 0 of the record is not read.
enum Field : size_t { IdField = 1, GoldField, BcoinsField, StateField, TimeField, DeliveredField, CurrenciesField };
constexpr size_t shortestCurrencyEntry = 3; // "1X5"
} // namespace

MissionLog::MissionLog(const std::string& record) {
    DelimitedText f(record, ',', "mission log");
    missionId = f.toInt(IdField);
    goldLooted = f.toInt(GoldField);
    bcoinsLooted = f.toInt(BcoinsField);
    finishedState = f.toInt(StateField);
    finishedTimeStr = f.text(TimeField);
    auto time = ServerDateTime::Parse(finishedTimeStr);
    if (!time) throw ParseError("mission log: the closing time '" + finishedTimeStr + "' is not a date");
    finishedTimeLocal = *time + ML::serverToLocalDiffTime.count();
    messageDelivered = f.view(DeliveredField).starts_with('1');
    // "12X500Y13X40" gives 500 for node 12 and 40 for node 13. The length check drops the empty
    // piece after a closing 'Y', and a repeated node id keeps its last amount.
    for (const auto& entry : Delimited::split(f.view(CurrenciesField), 'Y')) {
        if (entry.size() < shortestCurrencyEntry) continue;
        DelimitedText pair(entry, 'X', "mission log node currency");
        nodesCurrencies[pair.toInt(0)] = pair.toInt(1);
    }
}

} // namespace zq
