// The server offers German as the second language: every text it adds to the game in English has a German one.
#include <gtest/gtest.h>
#include <set>

#include "core/util/DelimitedText.h"
#include "server/Server.h"
#include "server/tables/GameTables.h"

namespace zq::server::test {

namespace {
std::set<std::string> terms(const WireTable& table) {
    std::set<std::string> out;
    for (const auto& record : Delimited::split(table.text, ';'))
        if (!record.empty()) out.insert(Delimited::split(record, ',').at(0));
    return out;
}
} // namespace

TEST(TranslationTables, EveryEnglishTermOfTheServerHasAGermanOne) {
    const auto tables = GameTables::load(defaultTablesDir());
    const auto& all = tables->translations();
    ASSERT_TRUE(all.count("en") && all.count("de"));
    const auto english = terms(all.at("en")), german = terms(all.at("de"));
    for (const auto& term : english)
        EXPECT_TRUE(german.count(term)) << "no German text for " << term;
}

} // namespace zq::server::test
