/*
 * Owns one properties record per node type and fills them from the node-types table, a text of '@'
 * sections, ';' records and ',' integers. The static accessors reach a shared instance through
 * CheckInstance; those that return records also go through readSettings, which triggers ReadTable
 * on first use. ReadTable hands each section to applySection, which looks up the record by type id
 * and lets it store the fields. Scene values such as templates and colors are returned without
 * reading the table.
 */
#include "network/tables/NetNodeSettings.h"

#include <type_traits>

#include "core/state/Persistence.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "network/model/NetNode.h"
#include "network/model/NetNodeManager.h"
#include "platform/core/Log.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {
// The object behind every static accessor, set by onCreate, start or CheckInstance.
Ref<NetNodeSettings> instance;

// The fields of one record, or none when one of them is not an integer.
std::optional<std::vector<int>> integerFields(std::string_view record) {
    std::vector<int> out;
    for (auto f : Delimited::splitViews(record, ',')) {
        auto v = Delimited::parseInt(f);
        // One bad field rejects the whole record; dropping just that field would shift the later
        // ones into the wrong columns.
        if (!v) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// Applies the records of one section from the last to the first; bad records are skipped with a warning.
template <class Apply> void applySection(std::string_view section, const char* what, Apply apply) {
    auto records = Delimited::splitViews(section, ';');
    // The test compares before decrementing, so three records are visited as 2, 1, 0 and the
    // unsigned index never wraps inside the loop. Because of the backward order, when two records
    // give the same type and level, the one earlier in the text is written last and wins.
    for (size_t i = records.size(); i-- > 0;) {
        std::string_view record = records[i];
        // Passes over scraps without a warning, such as an empty piece after a closing ';'.
        if (record.size() < 2) continue;
        auto fields = integerFields(record);
        if (!fields || fields->size() < 2) {
            Log::warning("Node-types table: skipped a {} record that is not a list of integers: {}", what, record);
            continue;
        }
        NetNodeType type;
        // Field 1 is the type id. A record whose id the lookup refuses is dropped without a
        // warning.
        if (!NetNodeTypeUtils::GetNetNodeTypeById((*fields)[1], type)) continue;
        // nodeProps calls ReadTable again, which returns at once because its flag is already set.
        // The record comes from the shared instance, whichever object is running ReadTable.
        if (!apply(NetNodeSettings::nodeProps(type), *fields))
            Log::warning("Node-types table: skipped a bad {} record: {}", what, record);
    }
}

// Gives the instance without reading the table, for accessors that need scene values only.
NetNodeSettings& settings() {
    return NetNodeSettings::CheckInstance();
}
// The records, read from the table on first use.
NetNodeSettings& readSettings();
} // namespace

NetNodeSettings::NetNodeProps_Core::NetNodeProps_Core()
    : NetNodeProperties("CORE") {}
std::vector<std::vector<int>*> NetNodeSettings::NetNodeProps_Core::extraColumns() {
    // Must match the table's order: totalNodes is field 13 and uploadSpeed field 18, so a Core
    // record needs at least 19 fields.
    return {&totalNodes, &capacityMoney, &capacityBCoins, &connectionsNeeded, &databaseSize, &uploadSpeed};
}
// The Core's levels need Connection nodes, not a Core level; no Core need exist.
bool NetNodeSettings::NetNodeProps_Core::MainPrerequisiteMetForLevel(int level) const {
    if (level < 1 || static_cast<int>(mainPrerequisite.size()) < level) return false;
    // With mainPrerequisite {0, 1, 3}, level 3 is met once the network has three Connection nodes.
    return NetNodeManager::numConnectionNodes() >= mainPrerequisite[static_cast<size_t>(level - 1)];
}
NetNodeSettings::NetNodeProps_Connection::NetNodeProps_Connection()
    : NetNodeProperties("netCONNECTION") {}
NetNodeSettings::NetNodeProps_Farm::NetNodeProps_Farm()
    : NetNodeProps_Production("SERVERFARM") {}
NetNodeSettings::NetNodeProps_BitcoinMine::NetNodeProps_BitcoinMine()
    : NetNodeProps_Production("BCOINMINE") {}
NetNodeSettings::NetNodeProps_Database::NetNodeProps_Database()
    : NetNodeProps_Storage("DATABASE") {}
NetNodeSettings::NetNodeProps_BitcoinMixer::NetNodeProps_BitcoinMixer()
    : NetNodeProps_Storage("BCOINMIXER") {}
NetNodeSettings::NetNodeProps_Scanner::NetNodeProps_Scanner()
    : NetNodeProperties("SCANNER") {}
NetNodeSettings::NetNodeProps_Library::NetNodeProps_Library()
    : NetNodeProperties("PROGRAMLIBRARY") {}
NetNodeSettings::NetNodeProps_AIStealth::NetNodeProps_AIStealth()
    : NetNodeProperties("AISTEALTH") {}

NetNodeSettings::NetNodeSettings()
    : defaultNodeProps_Inspector(std::make_unique<NetNodeProperties>()) {
    using T = NetNodeType;
    // Takes the class to build from the unique_ptr member it is given, so each record has its own
    // extraColumns. The member owns the record and records_ only borrows it: resetting a member
    // later would leave a dangling pointer in records_.
    auto put = [this](T t, auto& record) {
        record = std::make_unique<typename std::remove_reference_t<decltype(record)>::element_type>();
        records_[static_cast<size_t>(t)] = record.get();
    };
    // Every type value below kNetNodeTypesWithRecords needs a put here, since nodeProps
    // dereferences its entry in records_ without a null check.
    put(T::Core, nodeProps_Core_Inspector);
    put(T::Connection, nodeProps_Connection_Inspector);
    put(T::CorporateNode, nodeProps_CorporateNode_Inspector);
    put(T::AdminNode, nodeProps_AdminNode_Inspector);
    put(T::Farm, nodeProps_Farm_Inspector);
    put(T::Database, nodeProps_Database_Inspector);
    put(T::BitcoinMine, nodeProps_BitcoinMine_Inspector);
    put(T::BitcoinMixer, nodeProps_BitcoinMixer_Inspector);
    put(T::SecurityUnit1, nodeProps_SecurityUnit1_Inspector);
    put(T::SecurityUnit2, nodeProps_SecurityUnit2_Inspector);
    put(T::SecurityUnit3, nodeProps_SecurityUnit3_Inspector);
    put(T::Scanner, nodeProps_Scanner_Inspector);
    put(T::Jammer, nodeProps_Jammer_Inspector);
    put(T::PowerSystem, nodeProps_PowerSystem_Inspector);
    put(T::CodeGate, nodeProps_CodeGate_Inspector);
    put(T::Compiler, nodeProps_Compiler_Inspector);
    put(T::Evolver, nodeProps_Evolver_Inspector);
    put(T::Library, nodeProps_Library_Inspector);
    put(T::QuantumNode, nodeProps_QuantumNode_Inspector);
    put(T::SecurityUnit4, nodeProps_SecurityUnit4_Inspector);
    put(T::Firewall, nodeProps_Firewall_Inspector);
    put(T::AIOffensive, nodeProps_AIOffensive_Inspector);
    put(T::AIDefensive, nodeProps_AIDefensive_Inspector);
    put(T::AIStealth, nodeProps_AIStealth_Inspector);
    // The edge limits the scenes give: a Connection serves one node, the Core and the Library are hubs.
    records_[static_cast<size_t>(T::Connection)]->maxNeighbors = 1;
    // Types not set here keep the default of 3. The table fills the separate neighbors column, so
    // reading it leaves these limits alone.
    records_[static_cast<size_t>(T::Core)]->maxNeighbors = 4;
    records_[static_cast<size_t>(T::Library)]->maxNeighbors = 4;
}

NetNodeSettings::~NetNodeSettings() = default;

void NetNodeSettings::onCreate() {
    // Claims the role only when it is free, so that accessors work before start() runs.
    if (!instance) instance = this;
}

void NetNodeSettings::start() {
    // Takes over even if another object was registered. This must come before ReadTable, which
    // finds its records through the shared instance and not through this object.
    instance = this;
    ReadTable();
}

void NetNodeSettings::ReadTable() {
    if (tableRead_) return;
    // Set before parsing, because applySection calls nodeProps, which calls ReadTable again and
    // would otherwise recurse without end. It also means that a failed read is not retried: the
    // columns stay as they were.
    tableRead_ = true;
    std::optional<std::string> text;
    // Both conditions matter: the replay flag alone does not select the archived table outside a
    // fight scene.
    if (SceneInfo::GetSceneType() == SceneType::Fight && AttackInfo::isReplay)
        text = Persistence::GetArchivedNodeTypesInfo(AttackInfo::replayVersion_Nodes);
    // Used for ordinary play, and as the fallback when the archive has no text for the replay's
    // version.
    if (!text) text = Persistence::GetNodeTypesInfo();
    if (!text || text->empty()) {
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::NodeTypes);
        return;
    }
    // The sections are views into text, which must outlive the parsing below. The piece before the
    // first '@' is not read; levels come from section 1 and prerequisites from section 2.
    auto sections = Delimited::splitViews(*text, '@');
    auto levels = [](NetNodeProperties& p, const std::vector<int>& f) { return p.AddLevelInfo(f); };
    auto prerequisites = [](NetNodeProperties& p, const std::vector<int>& f) { return p.AddPrerequisitesInfo(f); };
    // Each section is optional, so a text without any '@' applies no records and reports no error.
    if (sections.size() > 1) applySection(sections[1], "level", levels);
    if (sections.size() > 2) applySection(sections[2], "prerequisite", prerequisites);
}

NetNodeSettings& NetNodeSettings::CheckInstance() {
    // Tries the registered object, then one already in the scene, and creates one only as a last
    // resort. A created object has just the constructor's defaults, without any values a scene
    // would set.
    if (!instance) {
        if (auto* found = Engine::findObjectOfType<NetNodeSettings>(true))
            instance = found;
        else
            instance = &Engine::createObject("Zzz_NetNodeSettings").addComponent<NetNodeSettings>();
    }
    return *instance;
}

namespace {
NetNodeSettings& readSettings() {
    NetNodeSettings& s = settings();
    // Costs one flag test after the first call, so each record accessor can afford it.
    s.ReadTable();
    return s;
}
} // namespace

const Engine::Template& NetNodeSettings::netNodePrefab() {
    // The reference points into the settings object and lives no longer than it does.
    return settings().netNodePrefab_Inspector;
}
const Engine::Template& NetNodeSettings::buildProgressIndicator() {
    return settings().buildProgressIndicator_Inspector;
}
const std::string& NetNodeSettings::nodesAtlas() {
    return settings().nodesAtlas_Inspector;
}
SceneObject* NetNodeSettings::ui3DRoot() {
    return settings().ui3DRoot_Inspector.get();
}
glm::vec4 NetNodeSettings::color_neutralMain() {
    return settings().color_neutralMain_Inspector;
}
glm::vec4 NetNodeSettings::color_defenderMain() {
    return settings().color_defenderMain_Inspector;
}
glm::vec4 NetNodeSettings::color_attackerMain() {
    return settings().color_attackerMain_Inspector;
}
NetNodeProperties& NetNodeSettings::defaultNodeProps() {
    return *readSettings().defaultNodeProps_Inspector;
}
NetNodeProperties& NetNodeSettings::nodeProps(NetNodeType type) {
    int v = static_cast<int>(type);
    NetNodeSettings& s = readSettings();
    // An enum variable can hold a number that names no type, so the range is tested before the
    // value becomes an array index.
    if (v < 0 || v >= kNetNodeTypesWithRecords) return *s.defaultNodeProps_Inspector;
    return *s.records_[static_cast<size_t>(v)];
}

// The cast is unchecked. It holds because the constructor's put stores, at each type's index, an
// object of that type's own class. An accessor below that paired a class with another type's value
// would still compile, but using its result would be undefined behavior.
template <class T> static T& typed(NetNodeType type) {
    return static_cast<T&>(NetNodeSettings::nodeProps(type));
}
NetNodeSettings::NetNodeProps_Core& NetNodeSettings::nodeProps_Core() {
    return typed<NetNodeProps_Core>(NetNodeType::Core);
}
NetNodeSettings::NetNodeProps_Connection& NetNodeSettings::nodeProps_Connection() {
    // Going through nodeProps matters here: reach() answers 0 while its column is empty, so the
    // table has to be read first.
    return typed<NetNodeProps_Connection>(NetNodeType::Connection);
}
NetNodeSettings::NetNodeProps_CorporateNode& NetNodeSettings::nodeProps_CorporateNode() {
    return typed<NetNodeProps_CorporateNode>(NetNodeType::CorporateNode);
}
NetNodeSettings::NetNodeProps_AdminNode& NetNodeSettings::nodeProps_AdminNode() {
    return typed<NetNodeProps_AdminNode>(NetNodeType::AdminNode);
}
NetNodeSettings::NetNodeProps_Farm& NetNodeSettings::nodeProps_Farm() {
    return typed<NetNodeProps_Farm>(NetNodeType::Farm);
}
NetNodeSettings::NetNodeProps_Database& NetNodeSettings::nodeProps_Database() {
    return typed<NetNodeProps_Database>(NetNodeType::Database);
}
NetNodeSettings::NetNodeProps_BitcoinMine& NetNodeSettings::nodeProps_BitcoinMine() {
    return typed<NetNodeProps_BitcoinMine>(NetNodeType::BitcoinMine);
}
NetNodeSettings::NetNodeProps_BitcoinMixer& NetNodeSettings::nodeProps_BitcoinMixer() {
    return typed<NetNodeProps_BitcoinMixer>(NetNodeType::BitcoinMixer);
}
NetNodeSettings::NetNodeProps_SecurityUnit1& NetNodeSettings::nodeProps_SecurityUnit1() {
    return typed<NetNodeProps_SecurityUnit1>(NetNodeType::SecurityUnit1);
}
NetNodeSettings::NetNodeProps_SecurityUnit2& NetNodeSettings::nodeProps_SecurityUnit2() {
    return typed<NetNodeProps_SecurityUnit2>(NetNodeType::SecurityUnit2);
}
NetNodeSettings::NetNodeProps_SecurityUnit3& NetNodeSettings::nodeProps_SecurityUnit3() {
    return typed<NetNodeProps_SecurityUnit3>(NetNodeType::SecurityUnit3);
}
NetNodeSettings::NetNodeProps_Scanner& NetNodeSettings::nodeProps_Scanner() {
    return typed<NetNodeProps_Scanner>(NetNodeType::Scanner);
}
NetNodeSettings::NetNodeProps_Jammer& NetNodeSettings::nodeProps_Jammer() {
    return typed<NetNodeProps_Jammer>(NetNodeType::Jammer);
}
NetNodeSettings::NetNodeProps_PowerSystem& NetNodeSettings::nodeProps_PowerSystem() {
    return typed<NetNodeProps_PowerSystem>(NetNodeType::PowerSystem);
}
NetNodeSettings::NetNodeProps_CodeGate& NetNodeSettings::nodeProps_CodeGate() {
    return typed<NetNodeProps_CodeGate>(NetNodeType::CodeGate);
}
NetNodeSettings::NetNodeProps_Compiler& NetNodeSettings::nodeProps_Compiler() {
    return typed<NetNodeProps_Compiler>(NetNodeType::Compiler);
}
NetNodeSettings::NetNodeProps_Evolver& NetNodeSettings::nodeProps_Evolver() {
    return typed<NetNodeProps_Evolver>(NetNodeType::Evolver);
}
NetNodeSettings::NetNodeProps_Library& NetNodeSettings::nodeProps_Library() {
    return typed<NetNodeProps_Library>(NetNodeType::Library);
}
NetNodeSettings::NetNodeProps_QuantumNode& NetNodeSettings::nodeProps_QuantumNode() {
    return typed<NetNodeProps_QuantumNode>(NetNodeType::QuantumNode);
}
NetNodeSettings::NetNodeProps_SecurityUnit4& NetNodeSettings::nodeProps_SecurityUnit4() {
    return typed<NetNodeProps_SecurityUnit4>(NetNodeType::SecurityUnit4);
}
NetNodeSettings::NetNodeProps_Firewall& NetNodeSettings::nodeProps_Firewall() {
    return typed<NetNodeProps_Firewall>(NetNodeType::Firewall);
}
NetNodeSettings::NetNodeProps_AIOffensive& NetNodeSettings::nodeProps_AIOffensive() {
    return typed<NetNodeProps_AIOffensive>(NetNodeType::AIOffensive);
}
NetNodeSettings::NetNodeProps_AIDefensive& NetNodeSettings::nodeProps_AIDefensive() {
    return typed<NetNodeProps_AIDefensive>(NetNodeType::AIDefensive);
}
NetNodeSettings::NetNodeProps_AIStealth& NetNodeSettings::nodeProps_AIStealth() {
    // The stealth record has four extra columns and needs 17 fields; one with 16 is skipped with a
    // warning and changes nothing.
    return typed<NetNodeProps_AIStealth>(NetNodeType::AIStealth);
}

} // namespace zq
