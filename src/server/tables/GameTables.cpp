/*
 * Reads the game's TSV tables from one directory, checks them against the design limits and
 * against each other, and turns them into the texts the client receives, each stored with a
 * version computed from it. GameTables::load runs the steps in a fixed order: nodes and programs
 * come first, because the new account and the cross check look values up in them. Small tables and
 * missions also collect terms in generatedTerms_, which the translations use at the end. In the
 * texts a semicolon ends a record, a comma separates fields and an @ separates sections. A broken
 * table stops the load with an error that names the file and, where there is one, the line.
 */
#include "server/tables/GameTables.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <filesystem>
#include <set>
#include <sstream>

#include "server/Wire.h"

namespace zq::server {

namespace {

// The design limits the game relies on.
constexpr int minCoreLevels = 10;
constexpr int maxCompilerLevels = 4;
constexpr int minSecuritySlots = 2;
constexpr int minReach = 3;
constexpr int builderCount = 5;
constexpr int shieldHours[] = {24, 48, 168};
constexpr int rankCount = 11;
// The highest value allowed, so a filter of 99 passes and one of 100 is refused.
constexpr int maxFilterPercent = 99;

// The position of core_level_needed counts: loadNodes replaces the entry at index 3 by another
// name for the Core and reads the prerequisite through that index. Keep it fourth or change both
// places.
const std::vector<std::string> nodeCommonColumns{
    "level", "price", "currency", "core_level_needed",      "experience", "build_time_s",
    "edges", "slots", "firewall", "regeneration_pct_per_s", "su_buffer"};
const std::vector<std::string> programCommonColumns{"level",           "evolve_price_bcoins",
                                                    "experience",      "compile_price_bcoins",
                                                    "compile_time_s",  "size",
                                                    "install_time_ds", "evolve_time_s",
                                                    "shot_delay_ds",   "strength",
                                                    "packet_travel_ds"};

// The names are compared exactly with the category column of goal_types.tsv, so a category missing
// here stops the load.
const std::set<std::string> goalCategories{"download_cores",  "s_download_cores", "loot_farms",    "loot_databases",
                                           "loot_mines",      "loot_mixers",      "write_readmes", "full_control",
                                           "earn_reputation", "break_codegates",  "win_revenges",  "win_hacks"};
// Base names without the s_ prefix, which loadMissions strips before it looks here.
const std::set<std::string> objectiveBases{"standard", "download_core", "capture_all", "loot_resources"};

std::string path(const std::string& dir, const std::string& name) {
    return (std::filesystem::path(dir) / name).string();
}

// Splits at any run of white space, so double blanks give no empty words and a blank text gives an
// empty list.
std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w)
        out.push_back(w);
    return out;
}

// The level column must count 1, 2, 3 ... without gaps.
void expectConsecutive(const TsvFile& f, const std::string& column) {
    // A file without rows passes this check. Tables that must not be empty therefore also call
    // expectRows or compare their row count with a fixed number.
    int expected = 1;
    for (const auto& row : f.rows()) {
        if (f.integer32(row, column) != expected)
            f.fail(row, column + " must be " + std::to_string(expected) + " (rows count up from 1 without gaps)");
        ++expected;
    }
}

// Turns a currency name into its number, so a row with bcoins gives 1. It relies on fail not
// returning; otherwise an unknown name would pass as gold, the starting value 0.
int currencyField(const TsvFile& f, const TsvFile::Row& row, const std::string& column) {
    int id = 0;
    if (!currencyByName(f.text(row, column), id))
        f.fail(row, column + " must be gold, bcoins or credits, not \"" + f.text(row, column) + "\"");
    return id;
}

// Zero is accepted here. Callers whose column must be at least 1, such as compile_time_s, check
// that themselves after the read.
int nonNegative(const TsvFile& f, const TsvFile::Row& row, const std::string& column) {
    int v = f.integer32(row, column);
    if (v < 0) f.fail(row, column + " must not be negative");
    return v;
}

// Puts the separator before each value but the first, so 0, 7, 1 with a comma gives 0,7,1 without
// one at the end. An empty list gives an empty string.
std::string join(const std::vector<int>& values, char sep) {
    std::string s;
    for (size_t i = 0; i < values.size(); ++i)
        s += (i ? std::string(1, sep) : "") + std::to_string(values[i]);
    return s;
}

// Key/value files (one field per line).
std::map<std::string, std::pair<std::string, int>> fields(const TsvFile& f) {
    // The result maps a field name to its value and its line number, so that later checks can
    // still point at the line. A repeated name is an error, since emplace would otherwise quietly
    // keep the first value.
    f.expectColumns({"field", "value"});
    std::map<std::string, std::pair<std::string, int>> out;
    for (const auto& row : f.rows()) {
        if (!out.emplace(row.fields[0], std::make_pair(row.fields[1], row.line)).second)
            f.fail(row, "the field " + row.fields[0] + " is given twice");
    }
    return out;
}

// Typed access to a key/value file. It holds a reference to the file for its error messages, so
// the TsvFile must outlive the reader. Fields are demanded when they are asked for: a missing one
// is reported on first use, and a field that no one reads goes unnoticed.
struct FieldReader {
    const TsvFile& file;
    std::map<std::string, std::pair<std::string, int>> values;

    // An empty value is an error too, which is why the tables write "-" where a list or text may
    // be absent. The returned reference points into values and lives as long as the reader.
    const std::string& text(const std::string& name) const {
        auto it = values.find(name);
        if (it == values.end()) file.failFile("misses the field " + name);
        if (it->second.first.empty()) file.fail(it->second.second, "the field " + name + " is empty");
        return it->second.first;
    }
    // Throws std::out_of_range when the name is absent, without naming the file. Read the field
    // through text or one of the number readers first, as they report a missing field properly.
    int line(const std::string& name) const { return values.at(name).second; }
    int64_t integer(const std::string& name) const {
        // Fetched outside the try block, so that the error for a missing or empty field reaches
        // the caller unchanged and is not reworded as a bad number.
        const std::string& s = text(name);
        try {
            size_t used = 0;
            long long v = std::stoll(s, &used);
            // stoll stops at the first character it can't use: for 12abc it returns 12 and sets
            // used to 2. Comparing with the length 5 turns that into an error. The exception
            // thrown here is caught just below, together with the overflow and no-digits errors of
            // stoll.
            if (used != s.size()) throw std::invalid_argument(s);
            return v;
        } catch (const std::exception&) {
            file.fail(line(name), name + " must be a whole number, not \"" + s + "\"");
        }
    }
    double number(const std::string& name) const {
        const std::string& s = text(name);
        std::istringstream in(s);
        // Keeps the dot as the decimal sign whatever global locale the server runs under; with a
        // comma locale 12.5 would otherwise stop at the dot.
        in.imbue(std::locale::classic());
        double v = 0;
        in >> v;
        // Reading must end exactly at the end of the text, so 12.5x is refused although 12.5 was
        // read from it.
        if (in.fail() || !in.eof()) file.fail(line(name), name + " must be a number, not \"" + s + "\"");
        return v;
    }
    // A list of ids separated by spaces, "-" for none.
    std::vector<int> ids(const std::string& name) const {
        std::vector<int> out;
        if (text(name) == "-") return out;
        for (const auto& w : words(text(name))) {
            try {
                out.push_back(std::stoi(w));
            } catch (const std::exception&) {
                file.fail(line(name), name + " must list whole numbers, not \"" + w + "\"");
            }
        }
        return out;
    }
};

} // namespace

// Levels count from 1, so level 1 is row 0. The value is found by the position of the column name
// in the type's extras, which works because loadNodes stores the values in that same order. Both a
// level outside the table and a column the type doesn't have throw std::out_of_range.
int NodeTable::extra(int level, const std::string& column) const {
    for (size_t i = 0; i < info->extras.size(); ++i)
        if (info->extras[i] == column) return levels.at(static_cast<size_t>(level - 1)).extras[i];
    throw std::out_of_range("no column " + column + " for " + info->file);
}

// Gives 0, meaning none may be built, for a Core level outside the table, so callers need not
// check the range first.
int NodeTable::maxAt(int coreLevel) const {
    if (coreLevel < 1 || coreLevel > static_cast<int>(maxPerCoreLevel.size())) return 0;
    return maxPerCoreLevel[static_cast<size_t>(coreLevel - 1)];
}

// The order is part of the contract. loadNewAccount compares the starting currencies with the
// Core's capacity and crossCheck compares nodes with programs, so both need the earlier steps.
// loadTranslations must stay last, because loadSmallTables and loadMissions add the terms it
// copies. An exception in any step discards the half-filled object, and on success the caller gets
// a read-only view.
std::shared_ptr<const GameTables> GameTables::load(const std::string& dir) {
    auto t = std::make_shared<GameTables>();
    t->loadNodes(dir);
    t->loadPrograms(dir);
    t->loadSmallTables(dir);
    t->loadMissions(dir);
    t->loadNewAccount(dir);
    t->crossCheck(dir);
    t->loadTranslations(dir);
    return t;
}

// Throws std::out_of_range for an id that has no table. Ids from the NodeId constants are present
// once loadNodes has finished; check other ids before asking.
const NodeTable& GameTables::node(int serverId) const {
    return nodes_.at(serverId);
}
const ProgramTable& GameTables::program(int serverId) const {
    return programs_.at(serverId);
}

// Takes the value of the first Connection level; the rows above it have no effect on this result.
int GameTables::reach() const {
    return node(NodeId::Connection).extra(1, "reach_hops");
}

// Counts the thresholds already reached and stops at the first one above the given experience,
// which relies on the list rising strictly, as loadSmallTables checks. With thresholds 0, 100 and
// 300, an experience of 99 gives level 1, 100 gives 2 and 5000 gives 3. The final max keeps a
// negative experience at level 1.
int GameTables::playerLevel(int64_t experience) const {
    int level = 0;
    for (int64_t min : levelMinExperience_) {
        if (experience < min) break;
        ++level;
    }
    return std::max(level, 1);
}

// Reads one file per node type and then the limits per Core level, and builds the node text from
// three sections: the type names, the level records and the limits.
void GameTables::loadNodes(const std::string& dir) {
    for (const auto& info : nodeTypes()) {
        TsvFile f = TsvFile::read(path(dir, "nodes/" + info.file + ".tsv"));
        std::vector<std::string> columns = nodeCommonColumns;
        // For the Core the fourth column holds a number of connections instead of a Core level. It
        // still lands in NodeLevel::prerequisite, so code that uses that field must treat the Core
        // apart.
        if (info.serverId == NodeId::Core) columns[3] = "connections_needed";
        // The Core also lists connections_needed among its extras. Without this search the name
        // would be expected twice; the value itself is still stored twice, as prerequisite and as
        // extra.
        for (const auto& e : info.extras)
            if (std::find(columns.begin(), columns.end(), e) == columns.end()) columns.push_back(e);
        f.expectColumns(columns);
        f.expectRows();
        expectConsecutive(f, "level");
        NodeTable table;
        // Points at an entry of the static catalog list, so the pointer stays valid after the
        // table is moved into nodes_.
        table.info = &info;
        for (const auto& row : f.rows()) {
            NodeLevel l;
            l.price = nonNegative(f, row, "price");
            l.currency = currencyField(f, row, "currency");
            l.prerequisite = nonNegative(f, row, columns[3]);
            l.experience = nonNegative(f, row, "experience");
            l.buildTimeSeconds = nonNegative(f, row, "build_time_s");
            l.edges = nonNegative(f, row, "edges");
            l.slots = nonNegative(f, row, "slots");
            l.firewall = nonNegative(f, row, "firewall");
            l.regenerationPercent = nonNegative(f, row, "regeneration_pct_per_s");
            l.suBuffer = nonNegative(f, row, "su_buffer");
            // The values must go in exactly in catalog order, as NodeTable::extra and the client's
            // record find them by position. Currency columns hold a name and are stored as its
            // number; the other extras are plain numbers.
            for (const auto& e : info.extras) {
                if (e == "currency_produced" || e == "currency_stored")
                    l.extras.push_back(currencyField(f, row, e));
                else
                    l.extras.push_back(nonNegative(f, row, e));
            }
            // The Core is exempt because its prerequisite counts connections, where 0 is a valid
            // value.
            if (info.serverId != NodeId::Core && (l.prerequisite < 1))
                f.fail(row, "core_level_needed must be at least 1");
            if (info.programId != 0 && l.slots < minSecuritySlots)
                f.fail(row, "a security node needs at least " + std::to_string(minSecuritySlots) + " slots");
            // reach_hops is the one extra of a Connection, hence index 0. Adding another extra in
            // front of it in the catalog would make this check the wrong column.
            if (info.serverId == NodeId::Connection && l.extras[0] < minReach)
                f.fail(row, "reach_hops must be at least " + std::to_string(minReach));
            table.levels.push_back(std::move(l));
        }
        if (info.serverId == NodeId::Core && table.levels.size() < minCoreLevels)
            f.fail(f.rows().back(), "the Core needs at least " + std::to_string(minCoreLevels) + " levels");
        if (info.serverId == NodeId::Compiler && table.levels.size() > maxCompilerLevels)
            f.fail(f.rows().back(), "the Compiler has at most " + std::to_string(maxCompilerLevels) + " levels");
        nodes_.emplace(info.serverId, std::move(table));
    }

    // Read after the node files, because the number of rows must equal the number of Core levels.
    // The columns are core_level and then one per node type, named like its file.
    TsvFile limits = TsvFile::read(path(dir, "node_limits.tsv"));
    std::vector<std::string> columns{"core_level"};
    for (const auto& info : nodeTypes())
        columns.push_back(info.file);
    limits.expectColumns(columns);
    expectConsecutive(limits, "core_level");
    if (static_cast<int>(limits.rows().size()) != coreLevels())
        limits.failFile("needs one row per Core level (" + std::to_string(coreLevels()) + ")");
    // With the rows in the outer loop, each table gains one entry per Core level in rising order.
    // Entry 0 is thus the limit at Core level 1, which is the indexing NodeTable::maxAt expects.
    for (const auto& row : limits.rows())
        for (auto& [id, table] : nodes_)
            table.maxPerCoreLevel.push_back(nonNegative(limits, row, table.info->file));
    for (const auto& row : limits.rows())
        if (limits.integer(row, "core") != 1) limits.fail(row, "a network has exactly one Core");

    // Section 0 is not read by the game; it names the types.
    std::string text;
    for (const auto& info : nodeTypes())
        text += std::to_string(info.serverId) + "," + info.textKey + ";";
    text += "@";
    // The level records: thirteen common numbers, then the extras of the type. A Connection record
    // thus has 14 fields and a Core record 19. The third field is the level, counted from 1.
    for (const auto& [id, table] : nodes_) {
        for (size_t i = 0; i < table.levels.size(); ++i) {
            const NodeLevel& l = table.levels[i];
            std::vector<int> f{0,
                               id,
                               static_cast<int>(i + 1),
                               l.price,
                               l.currency,
                               l.prerequisite,
                               l.experience,
                               l.buildTimeSeconds,
                               l.edges,
                               l.slots,
                               l.firewall,
                               l.regenerationPercent,
                               l.suBuffer};
            f.insert(f.end(), l.extras.begin(), l.extras.end());
            text += join(f, ',') + ";";
        }
    }
    text += "@";
    // The limits, as 0, type, Core level and maximum. As the Core's own limit must be 1, its
    // record for Core level 3 reads 0,7,3,1.
    for (const auto& [id, table] : nodes_)
        for (size_t c = 0; c < table.maxPerCoreLevel.size(); ++c)
            text += join({0, id, static_cast<int>(c + 1), table.maxPerCoreLevel[c]}, ',') + ";";
    nodeTypesText_ = {text, textVersion(text)};
}

// Reads programs.tsv for ids and requirements, then one file per program type, and builds the
// program text from a section of types and a section of level records.
void GameTables::loadPrograms(const std::string& dir) {
    TsvFile index = TsvFile::read(path(dir, "programs.tsv"));
    index.expectColumns({"program", "id", "requires"});
    // Keeps the index row next to the required names, so that an unknown name found later can
    // still be reported at its line. The pointers lead into index, which must not change while the
    // map is in use.
    std::map<int, std::pair<const TsvFile::Row*, std::vector<std::string>>> requiresByType;
    for (const auto& row : index.rows()) {
        // The catalog decides which id belongs to a name; the id column is only compared with it.
        // This relies on fail not returning, since info is used right after the check for null.
        const ProgramTypeInfo* info = findProgramTypeByFile(index.text(row, "program"));
        if (!info) index.fail(row, "no program type is called " + index.text(row, "program"));
        if (index.integer(row, "id") != info->serverId)
            index.fail(row, "the id of " + info->file + " is " + std::to_string(info->serverId));
        auto req = index.text(row, "requires") == "-" ? std::vector<std::string>{} : words(index.text(row, "requires"));
        if (!requiresByType.emplace(info->serverId, std::make_pair(&row, req)).second)
            index.fail(row, info->file + " is listed twice");
    }
    for (const auto& info : programTypes()) {
        auto it = requiresByType.find(info.serverId);
        // Listing is compulsory both ways: a row needs a catalog entry, and a catalog entry needs
        // a row.
        if (it == requiresByType.end()) index.failFile("misses the program " + info.file);
        TsvFile f = TsvFile::read(path(dir, "programs/" + info.file + ".tsv"));
        std::vector<std::string> columns = programCommonColumns;
        columns.insert(columns.end(), info.extras.begin(), info.extras.end());
        columns.push_back("evolver_level");
        f.expectColumns(columns);
        f.expectRows();
        expectConsecutive(f, "level");
        ProgramTable table;
        table.info = &info;
        // The names are resolved through the catalog and not through programs_, so a program may
        // require one whose file has not been read yet.
        for (const auto& name : it->second.second) {
            const ProgramTypeInfo* req = findProgramTypeByFile(name);
            if (!req) index.fail(*it->second.first, "requires an unknown program " + name);
            table.required.push_back(req->serverId);
        }
        for (const auto& row : f.rows()) {
            ProgramLevel l;
            l.evolvePrice = nonNegative(f, row, "evolve_price_bcoins");
            l.experience = nonNegative(f, row, "experience");
            l.compilePrice = nonNegative(f, row, "compile_price_bcoins");
            l.compileTimeSeconds = nonNegative(f, row, "compile_time_s");
            l.size = nonNegative(f, row, "size");
            l.installTime = nonNegative(f, row, "install_time_ds");
            l.evolveTimeSeconds = nonNegative(f, row, "evolve_time_s");
            l.shotDelay = nonNegative(f, row, "shot_delay_ds");
            l.strength = nonNegative(f, row, "strength");
            l.packetTravelTime = nonNegative(f, row, "packet_travel_ds");
            for (const auto& e : info.extras)
                l.extras.push_back(nonNegative(f, row, e));
            l.evolverLevel = nonNegative(f, row, "evolver_level");
            if (l.compileTimeSeconds < 1) f.fail(row, "compile_time_s must be at least 1");
            // Programs that act in rounds need a round length above 0. For the others, such as
            // ice_wall, 0 is fine.
            if (info.shoots && l.shotDelay < 1) f.fail(row, "shot_delay_ds must be above 0");
            if (l.evolverLevel < 1) f.fail(row, "evolver_level must be at least 1");
            // Looks the extra up by name, as its position depends on the program type. Types
            // without filter_pct pass through untouched.
            for (size_t e = 0; e < info.extras.size(); ++e)
                if (info.extras[e] == "filter_pct" && l.extras[e] > maxFilterPercent)
                    f.fail(row, "filter_pct must be below 100");
            table.levels.push_back(std::move(l));
        }
        programs_.emplace(info.serverId, std::move(table));
    }

    // The requirements form a list inside a single field, so they need a separator other than the
    // comma and the semicolon.
    constexpr char requireSeparator = '\x01';
    std::string text;
    // A type record holds id, text key, category, four zeros and the requirements. A beam without
    // requirements gives 3,BEAMCANNON,0,0,0,0,0,; with nothing between the last comma and the
    // semicolon.
    for (const auto& [id, table] : programs_) {
        text += std::to_string(id) + "," + table.info->textKey + "," +
                std::to_string(static_cast<int>(table.info->category)) + ",0,0,0,0," +
                join(table.required, requireSeparator) + ";";
    }
    text += "@";
    for (const auto& [id, table] : programs_) {
        for (size_t i = 0; i < table.levels.size(); ++i) {
            const ProgramLevel& l = table.levels[i];
            std::vector<int> f{0,
                               id,
                               static_cast<int>(i + 1),
                               l.evolvePrice,
                               l.experience,
                               l.compilePrice,
                               l.compileTimeSeconds,
                               l.size,
                               l.installTime,
                               l.evolveTimeSeconds,
                               l.shotDelay,
                               l.strength,
                               l.packetTravelTime};
            // Always writes four extras, filled up with zeros, so that the Evolver level stays the
            // last of 18 fields. data_leech has two extras, so its record carries those two and
            // then 0,0.
            for (size_t e = 0; e < 4; ++e)
                f.push_back(e < l.extras.size() ? l.extras[e] : 0);
            f.push_back(l.evolverLevel);
            text += join(f, ',') + ";";
        }
    }
    programTypesText_ = {text, textVersion(text)};
}

// Loads the tables that need no others, one block per file. Most blocks check their rows while
// appending them to a text and then store that text with its version.
void GameTables::loadSmallTables(const std::string& dir) {
    {
        TsvFile f = TsvFile::read(path(dir, "levels.tsv"));
        f.expectColumns({"level", "min_experience", "target_search_price_gold"});
        f.expectRows();
        expectConsecutive(f, "level");
        std::string text;
        // The value -1 marks the first row, as stored thresholds are never negative. It forces
        // level 1 to start at 0, and from then on each threshold must be strictly higher than the
        // last. playerLevel depends on both.
        int64_t previous = -1;
        for (const auto& row : f.rows()) {
            int64_t min = f.integer(row, "min_experience");
            if (previous < 0 && min != 0) f.fail(row, "level 1 must start at 0 experience");
            if (min <= previous) f.fail(row, "min_experience must rise from level to level");
            previous = min;
            levelMinExperience_.push_back(min);
            // The level is written twice, so the record of level 1 begins with 1,1,0.
            text += f.text(row, "level") + "," + f.text(row, "level") + "," + std::to_string(min) + "," +
                    std::to_string(nonNegative(f, row, "target_search_price_gold")) + ";";
        }
        levelsText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "builders.tsv"));
        f.expectColumns({"builder", "price_credits"});
        expectConsecutive(f, "builder");
        // Together with the consecutive check this means exactly the builders 1 to 5, in order.
        if (f.rows().size() != builderCount) f.failFile("lists builders 1 to " + std::to_string(builderCount));
        std::string text;
        for (const auto& row : f.rows())
            text += f.text(row, "builder") + "," + std::to_string(nonNegative(f, row, "price_credits")) + ";";
        buildersText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "shields.tsv"));
        f.expectColumns({"shield", "duration_h", "cooldown_h", "price_credits"});
        expectConsecutive(f, "shield");
        if (f.rows().size() != std::size(shieldHours)) f.failFile("lists shields 1 to 3");
        std::string text;
        for (size_t i = 0; i < f.rows().size(); ++i) {
            const auto& row = f.rows()[i];
            int duration = nonNegative(f, row, "duration_h");
            int cooldown = nonNegative(f, row, "cooldown_h");
            // The durations are fixed in shieldHours and the file must repeat them: shield 3 has
            // to say 168. Changing a duration therefore takes an edit in both places.
            if (duration != shieldHours[i])
                f.fail(row, "shield " + row.fields[0] + " lasts " + std::to_string(shieldHours[i]) + " h");
            if (cooldown < duration)
                f.fail(row, "the cooldown counts from the purchase and cannot end before the shield");
            text += row.fields[0] + "," + std::to_string(duration) + "," + std::to_string(cooldown) + "," +
                    std::to_string(nonNegative(f, row, "price_credits")) + ";";
        }
        shieldsText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "ranks.tsv"));
        f.expectColumns({"rank", "promote_reputation", "demote_reputation", "bonus_gold", "bonus_bcoins"});
        expectConsecutive(f, "rank");
        if (f.rows().size() != rankCount) f.failFile("lists ranks 1 to " + std::to_string(rankCount));
        std::string text;
        // Starting at -1 lets rank 1 ask for 0 reputation, while later ranks must ask for more
        // than the one before.
        int previous = -1;
        for (const auto& row : f.rows()) {
            int promote = nonNegative(f, row, "promote_reputation");
            int demote = nonNegative(f, row, "demote_reputation");
            if (promote <= previous) f.fail(row, "promote_reputation must rise from rank to rank");
            // If a rank were lost at a higher reputation than it is won at, a player could qualify
            // for promotion and demotion at once. Equal values are allowed.
            if (demote > promote) f.fail(row, "demote_reputation cannot lie above promote_reputation");
            previous = promote;
            text += row.fields[0] + "," + std::to_string(promote) + "," + std::to_string(demote) + "," +
                    std::to_string(nonNegative(f, row, "bonus_gold")) + "," +
                    std::to_string(nonNegative(f, row, "bonus_bcoins")) + ";";
        }
        ranksText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "skins.tsv"));
        f.expectColumns({"skin", "name", "price_credits", "reputation_needed"});
        f.expectRows();
        // Skin numbers need not be consecutive, so a set finds the duplicates and afterwards shows
        // whether the two compulsory skins are there.
        std::set<int> ids;
        std::string text;
        for (const auto& row : f.rows()) {
            int id = nonNegative(f, row, "skin");
            if (!ids.insert(id).second) f.fail(row, "skin " + std::to_string(id) + " is listed twice");
            // The name is free text and goes through escapeValue, because a bare comma or
            // semicolon in it would break up the record.
            text += std::to_string(id) + "," + escapeValue(f.text(row, "name")) + "," +
                    std::to_string(nonNegative(f, row, "price_credits")) + "," +
                    std::to_string(nonNegative(f, row, "reputation_needed")) + ";";
        }
        if (!ids.count(0) || !ids.count(100)) f.failFile("needs the default skins 0 and 100");
        skinsText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "goal_types.tsv"));
        f.expectColumns({"goal", "category", "amount", "reward_credits"});
        f.expectRows();
        std::string text;
        for (const auto& row : f.rows()) {
            if (!goalCategories.count(f.text(row, "category")))
                f.fail(row, "no goal category is called " + f.text(row, "category"));
            // The amount must be at least 1, as a goal of 0 would ask for nothing. The column is
            // then written as it stands in the file.
            if (f.integer(row, "amount") < 1) f.fail(row, "amount must be at least 1");
            text += std::to_string(nonNegative(f, row, "goal")) + "," + f.text(row, "category") + "," +
                    f.text(row, "amount") + "," + std::to_string(nonNegative(f, row, "reward_credits")) + ";";
        }
        goalTypesText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "hints.tsv"));
        f.expectColumns({"hint", "min_core_level", "max_core_level", "text"});
        f.expectRows();
        std::string text;
        for (const auto& row : f.rows()) {
            int id = nonNegative(f, row, "hint");
            int lo = f.integer32(row, "min_core_level"), hi = f.integer32(row, "max_core_level");
            if (lo < 1 || hi < lo) f.fail(row, "the Core level range must be 1 or more and not reversed");
            if (f.text(row, "text").empty()) f.fail(row, "the hint has no text");
            text += std::to_string(id) + ",0," + std::to_string(lo) + "," + std::to_string(hi) + ";";
            // The hint's words don't go into the hints table, which carries the number and the
            // Core level range. They become an English term: hint 12 is stored as hint_12, and
            // loadTranslations sends it with the other terms.
            generatedTerms_.emplace_back("hint_" + std::to_string(id), f.text(row, "text"));
        }
        hintsText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "news.tsv"));
        f.expectColumns({"news", "date", "title", "content"});
        f.expectRows();
        std::string text;
        for (const auto& row : f.rows()) {
            // Title and content are required, while an empty date is accepted. Unlike hints, news
            // carry their words in the table itself.
            if (f.text(row, "title").empty() || f.text(row, "content").empty()) f.fail(row, "the news has no text");
            text += std::to_string(nonNegative(f, row, "news")) + "," + escapeValue(f.text(row, "date")) + "," +
                    escapeValue(f.text(row, "title")) + "," + escapeValue(f.text(row, "content")) + ";";
        }
        newsText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "world_news.tsv"));
        f.expectColumns({"news", "key", "text"});
        f.expectRows();
        std::string text;
        for (const auto& row : f.rows()) {
            int id = nonNegative(f, row, "news");
            if (f.text(row, "text").empty()) f.fail(row, "the line has no text");
            text += std::to_string(id) + "," + escapeValue(f.text(row, "key")) + ";";
            // As with hints, the line travels as a term, here named worldNews_ and the number, and
            // the table holds the number and the key.
            generatedTerms_.emplace_back("worldNews_" + std::to_string(id), f.text(row, "text"));
        }
        worldNewsText_ = {text, textVersion(text)};
    }
    {
        TsvFile f = TsvFile::read(path(dir, "server_settings.tsv"));
        f.expectColumns({"key", "value"});
        // The pairs are kept in file order, and neither keys nor values are checked here.
        for (const auto& row : f.rows())
            settings_.emplace_back(row.fields[0], row.fields[1]);
    }
    {
        TsvFile f = TsvFile::read(path(dir, "places.tsv"));
        f.expectColumns({"country", "longitude_deg", "latitude_deg", "name"});
        f.expectRows();
        for (const auto& row : f.rows()) {
            Place p{f.integer32(row, "country"), f.number(row, "longitude_deg"), f.number(row, "latitude_deg")};
            // The limits themselves are valid: a longitude of -180 and a latitude of 90 pass. A
            // country number below 2 is refused.
            if (p.country < 2 || std::abs(p.longitude) > 180 || std::abs(p.latitude) > 90)
                f.fail(row, "is no place on the globe");
            places_.push_back(p);
        }
    }
    // Six tables share one version, so a change in one of them gives a new text to compute it
    // from. The separator keeps the borders visible: without it, moving a record from the end of
    // one table to the start of the next would leave the joined text the same. This must follow
    // the blocks above, which fill the texts.
    std::string shared = levelsText_.text + "\x1f" + buildersText_.text + "\x1f" + skinsText_.text + "\x1f" +
                         goalTypesText_.text + "\x1f" + shieldsText_.text + "\x1f" + ranksText_.text;
    otherTablesVersion_ = textVersion(shared);
}

// Reads one key/value file per mission, checks it against the missions read before it, and appends
// its record to a common text. The words shown to the player go to generatedTerms_ instead.
void GameTables::loadMissions(const std::string& dir) {
    // A missing folder leaves the list empty and so ends in the same error as a folder without
    // missions.
    std::vector<std::filesystem::path> files;
    const auto folder = std::filesystem::path(dir) / "missions";
    if (std::filesystem::is_directory(folder))
        for (const auto& e : std::filesystem::directory_iterator(folder))
            if (e.path().extension() == ".tsv") files.push_back(e.path());
    // In the order of their numbers, so that "10.tsv" follows "9.tsv".
    const auto number = [](const std::filesystem::path& p) {
        const std::string stem = p.stem().string();
        // from_chars leaves n alone when the name doesn't start with a number, so such files sort
        // to the end. The stem breaks ties: 2, 10, intro, outro come out in that order.
        int n = INT_MAX;
        std::from_chars(stem.data(), stem.data() + stem.size(), n);
        return std::pair(n, stem);
    };
    // A directory iterator promises no order, but the prerequisite check and the order of the
    // records depend on one, so the files must be sorted.
    std::sort(files.begin(), files.end(), [&](const auto& a, const auto& b) { return number(a) < number(b); });
    if (files.empty()) throw TableError(folder.string() + ": holds no mission");
    // Ids of the missions already handled. It serves both the prerequisite check and the search
    // for duplicates, and is filled by the mission field, not by the file name.
    std::set<int> earlier;
    std::string text;
    bool haveTutorialMission = false;
    for (const auto& file : files) {
        TsvFile f = TsvFile::read(file.string());
        FieldReader r{f, fields(f)};
        int id = static_cast<int>(r.integer("mission"));
        haveTutorialMission |= id == 1;
        std::string objectives = r.text("objectives") == "-" ? "" : r.text("objectives");
        {
            std::string list = objectives;
            // Works on a copy, as the client's record keeps the commas. For the check
            // standard,s_download_core becomes two words.
            std::replace(list.begin(), list.end(), ',', ' ');
            for (const auto& o : words(list)) {
                // The prefix is cut at the start of the name only, so s_download_core is checked
                // as download_core, while standard, which has no underscore after its s, stays
                // whole.
                std::string base = o.rfind("s_", 0) == 0 ? o.substr(2) : o;
                if (!objectiveBases.count(base)) f.fail(r.line("objectives"), "no objective is called " + o);
            }
        }
        std::string modifiers = r.text("modifiers") == "-" ? "" : r.text("modifiers");
        std::string rest = modifiers;
        // Removes all known codes wherever they stand and demands that nothing is left. For t1so
        // the remainder shrinks to so, to o and to nothing; t4 stays and is reported.
        for (const char* code : {"t1", "t2", "t3", "s", "o", "p"})
            for (size_t at; (at = rest.find(code)) != std::string::npos;)
                rest.erase(at, std::string(code).size());
        if (!rest.empty()) f.fail(r.line("modifiers"), "unknown modifier codes: " + rest);
        // Builds one prerequisite group, with the byte 1 after each id, also after the last.
        // Groups of missions must name ids from earlier. The current id is added to that set
        // further down, so a mission can't wait for itself. Program ids skip this check.
        const auto prereqGroup = [&](const char* name) {
            std::string s;
            const bool missions = std::string_view(name) != "requires_programs";
            for (int v : r.ids(name)) {
                // The game evaluates a mission after those it waits for.
                if (missions && !earlier.count(v))
                    f.fail(r.line(name), "mission " + std::to_string(v) + " is not earlier in the table");
                s += std::to_string(v) + '\x01';
            }
            return s;
        };
        // The four groups are parted by the byte 2 and told apart by position, so empty groups
        // keep their separators. Their order is completed, not completed, programs, closed.
        std::string prerequisites = prereqGroup("requires_completed") + '\x02' + prereqGroup("requires_not_completed") +
                                    '\x02' + prereqGroup("requires_programs") + '\x02' + prereqGroup("requires_closed");
        // Three separators alone mean no prerequisites at all, which is sent as an empty field.
        if (prerequisites == "\x02\x02\x02") prerequisites.clear();
        // Sends a coordinate as a whole number of thousandths, rounded to the nearest: 12.3456
        // becomes 12346. Whole numbers also avoid a decimal sign in the record.
        auto x1000 = [&](const char* name) { return std::to_string(std::lround(r.number(name) * 1000.0)); };
        // The client tells the 29 fields apart by position, so the constant zeros must stay and a
        // new field can't be put in between. Free texts go through escapeValue. Objectives and
        // modifiers share one field, joined by a dot: standard with t1s gives standard.t1s.
        std::vector<std::string> record{
            std::to_string(id),
            "0",
            "0",
            "0",
            escapeValue(modifiers.empty() ? objectives : objectives + "." + modifiers),
            x1000("longitude_deg"),
            x1000("latitude_deg"),
            std::to_string(r.integer("country")),
            std::to_string(r.integer("skin")),
            prerequisites,
            std::to_string(r.integer("player_level")),
            std::to_string(r.integer("max_reputation")),
            std::to_string(r.integer("core_level")),
            std::to_string(r.integer("reward_gold")),
            std::to_string(r.integer("reward_bcoins")),
            std::to_string(r.integer("reward_credits")),
            std::to_string(r.integer("reward_reputation")),
            "0",
            std::to_string(r.integer("reaction_delay_s")),
            "0",
            std::to_string(r.integer("news_delay_s")),
            escapeValue(r.text("layout")),
            escapeValue(r.text("nodes")),
            escapeValue(r.text("programs")),
            std::to_string(r.integer("max_loot_gold")),
            std::to_string(r.integer("max_loot_bcoins")),
            "0",
            std::to_string(r.integer("show_delay_s")),
            escapeValue(r.text("faction")),
        };
        for (size_t i = 0; i < record.size(); ++i)
            text += (i ? "," : "") + record[i];
        text += ";";
        // Added only after its own prerequisites were checked. A second file with the same mission
        // number fails here, whatever the files are called.
        if (!earlier.insert(id).second) f.fail(r.line("mission"), "mission " + std::to_string(id) + " is twice");
        // The terms are named after the mission number, so the character of mission 4 is
        // mission_4_character. Each of these fields must be present and not empty.
        const std::string prefix = "mission_" + std::to_string(id);
        generatedTerms_.emplace_back(prefix + "_character", r.text("character"));
        generatedTerms_.emplace_back(prefix + "_missionName", r.text("name"));
        generatedTerms_.emplace_back(prefix + "_message", r.text("message"));
        generatedTerms_.emplace_back(prefix + "_reactionMessage", r.text("reaction_message"));
        generatedTerms_.emplace_back(prefix + "_messageBoxMessage", r.text("news_message"));
        generatedTerms_.emplace_back(prefix + "_chatMessage", r.text("chat"));
    }
    if (!haveTutorialMission) throw TableError(folder.string() + ": mission 1, the tutorials' mission, is missing");
    missionsText_ = {text, textVersion(text)};
}

// Reads what a new account starts with. It must run after loadNodes, because the currencies are
// compared with the capacity of a level-1 Core.
void GameTables::loadNewAccount(const std::string& dir) {
    TsvFile f = TsvFile::read(path(dir, "new_account.tsv"));
    FieldReader r{f, fields(f)};
    NewAccount& a = newAccount_;
    a.gold = static_cast<int>(r.integer("gold"));
    a.bitcoins = static_cast<int>(r.integer("bcoins"));
    a.credits = static_cast<int>(r.integer("credits"));
    a.experience = static_cast<int>(r.integer("experience"));
    a.reputation = static_cast<int>(r.integer("reputation"));
    a.builders = static_cast<int>(r.integer("builders"));
    a.builtSecondsAgo = static_cast<int>(r.integer("built_seconds_ago"));
    // The network is a list of node file names, and their order is kept in chain. Names may
    // repeat, except for core, which must occur once.
    for (const auto& w : words(r.text("network"))) {
        const NodeTypeInfo* info = findNodeTypeByFile(w);
        if (!info) f.fail(r.line("network"), "no node type is called " + w);
        a.chain.push_back(info->serverId);
    }
    if (std::count(a.chain.begin(), a.chain.end(), NodeId::Core) != 1)
        f.fail(r.line("network"), "the network needs exactly one Core");
    if (std::count(a.chain.begin(), a.chain.end(), NodeId::Connection) < 1)
        f.fail(r.line("network"), "the network needs a Connection");
    for (const auto& w : words(r.text("programs"))) {
        // Without a colon, find gives npos and the key is the whole word. sscanf then gets an
        // empty rest and the entry is refused.
        std::string key = w.substr(0, w.find(':'));
        const ProgramTypeInfo* info = findProgramTypeByFile(key);
        int level = 0, copies = 0;
        // The scan starts behind the name: for beam:2:5 it reads :2:5 and gives level 2 and 5
        // copies. Zero copies are allowed, level 0 is not. An unknown type is tested first, so
        // info is not null when the entry is stored.
        if (!info || std::sscanf(w.c_str() + key.size(), ":%d:%d", &level, &copies) != 2 || level < 1 || copies < 0)
            f.fail(r.line("programs"), "programs are type:level:copies, not " + w);
        a.programs.push_back({info->serverId, level, copies});
    }
    const NodeTable& core = node(NodeId::Core);
    if (a.gold > core.extra(1, "capacity_gold") || a.bitcoins > core.extra(1, "capacity_bcoins"))
        f.fail(r.line("gold"), "the starting currencies must fit into a level-1 Core");
    if (a.builders < 1) f.fail(r.line("builders"), "a new account needs a builder");
}

// Checks the rules that span several files, once nodes and programs are both loaded. It changes
// nothing and throws at the first violation, naming the file at fault.
void GameTables::crossCheck(const std::string& dir) const {
    const auto fail = [&](const std::string& file, const std::string& message) {
        throw TableError(path(dir, file) + ": " + message);
    };
    const int evolverLevels = static_cast<int>(node(NodeId::Evolver).levels.size());
    for (const auto& [id, table] : nodes_) {
        const std::string file = "nodes/" + table.info->file + ".tsv";
        if (table.info->programId != 0) {
            size_t programLevels = program(table.info->programId).levels.size();
            // A security node must not have more levels than its program: a sentry node with 5
            // levels fails if the sentry program has 4. A program with spare levels is fine.
            if (table.levels.size() > programLevels)
                fail(file, "has more levels than the program it runs (" + std::to_string(programLevels) + ")");
        }
        for (size_t i = 0; i < table.levels.size(); ++i) {
            const NodeLevel& l = table.levels[i];
            // Has to come before the capacity lookup, which would throw a bare std::out_of_range
            // for a Core level that doesn't exist.
            if (id != NodeId::Core && l.prerequisite > coreLevels())
                fail(file, "level " + std::to_string(i + 1) + " needs a Core level that does not exist");
            // The price must fit into the storage the player has when paying. Other nodes take the
            // Core level they require; the Core itself is paid for by its previous level. Level 5
            // has index 4 and so uses the capacity of Core level 4, while level 1 has no
            // predecessor and uses its own.
            int needCore = id == NodeId::Core ? std::max<int>(1, static_cast<int>(i)) : l.prerequisite;
            int capacity = node(NodeId::Core).extra(needCore, l.currency == 1 ? "capacity_bcoins" : "capacity_gold");
            // Credits, currency 2, are exempt, as the Core has no capacity for them. The gold
            // capacity looked up in that case is ignored.
            if (l.currency != 2 && l.price > capacity)
                fail(file, "level " + std::to_string(i + 1) + " costs more than a Core of level " +
                               std::to_string(needCore) + " can store");
        }
        if (table.maxPerCoreLevel.empty()) fail("node_limits.tsv", "misses " + table.info->file);
    }
    // A type is reachable when some Core level allows it.
    for (const auto& [id, table] : nodes_) {
        bool reachable = false;
        for (int c = 1; c <= coreLevels(); ++c)
            reachable |= table.maxAt(c) > 0;
        if (!reachable) fail("node_limits.tsv", table.info->file + " can never be built");
    }
    // The Evolver's own table sets the bound, so removing an Evolver level can make a program file
    // invalid.
    for (const auto& [id, table] : programs_)
        for (size_t i = 0; i < table.levels.size(); ++i)
            if (table.levels[i].evolverLevel > evolverLevels)
                fail("programs/" + table.info->file + ".tsv",
                     "level " + std::to_string(i + 1) + " needs an Evolver level that does not exist");
}

// Gathers the terms by language and builds one text per language. Without an i18n folder there is
// still English, made of the generated terms.
void GameTables::loadTranslations(const std::string& dir) {
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> byLanguage;
    // Must be set before the files are read: en.tsv then adds to the generated terms, and its
    // entries follow them in the text.
    byLanguage["en"] = generatedTerms_;
    const auto folder = std::filesystem::path(dir) / "i18n";
    if (std::filesystem::is_directory(folder)) {
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            if (e.path().extension() != ".tsv") continue;
            TsvFile f = TsvFile::read(e.path().string());
            f.expectColumns({"term", "text"});
            // The file name without its extension is the language code, so de.tsv fills de. A code
            // seen for the first time gets an empty list here.
            auto& terms = byLanguage[e.path().stem().string()];
            for (const auto& row : f.rows()) {
                // A term without a name is an error, but an empty text is accepted.
                if (row.fields[0].empty()) f.fail(row, "the term is empty");
                terms.emplace_back(row.fields[0], row.fields[1]);
            }
        }
    }
    for (const auto& [code, terms] : byLanguage) {
        std::string text;
        // Both parts are escaped, as either may hold a comma or semicolon of its own.
        for (const auto& [term, value] : terms)
            text += escapeValue(term) + "," + escapeValue(value) + ";";
        translations_[code] = {text, textVersion(text)};
    }
}

} // namespace zq::server
