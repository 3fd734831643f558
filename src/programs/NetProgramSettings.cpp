/*
 * Turns the program-types text into one properties object per program type and hands out the
 * object for a given type. When the settings component is created it picks a text from Persistence
 * and passes it to LoadTable, which takes required-program ids from the first section and level
 * records from the second. PropertiesOf finds the target object, and a virtual AddLevelInfo lets
 * that object's class decide which columns the extra fields fill. The objects are members of the
 * component, which CheckInstance reaches through the static instance pointer.
 */
#include "programs/NetProgramSettings.h"

#include "core/state/Persistence.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "fight/AttackInfo.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "programs/NetProgramManager.h"
#include "shell/start/SceneInfo.h"

namespace zq {

namespace {

// Fields of a level record: id, type, level, the ten base columns, four extra columns, the Evolver level.
constexpr size_t levelRecordFields = 18;
// The ten base columns take fields 3 to 12 and extra columns start at 13. The longest extra list
// has four columns, so it ends at field 16 and leaves 17 for the Evolver level.
constexpr size_t firstColumnField = 3;
constexpr size_t evolverLevelField = 17;
constexpr char requiredProgramsDelimiter = '\x01';

// An empty text key gives an empty term instead of the bare prefix. The key must not be null,
// because its first character is read.
std::string Term(const char* prefix, NetProgramType type) {
    const char* key = NetProgramTypeMethods::TextKey(type);
    return *key ? std::string(prefix) + key : std::string();
}

} // namespace

// The attributes come straight from the master table, so no settings object has to exist yet;
// these objects are built as members of one. A type value outside the master table makes the
// lookups throw std::out_of_range.
NetProgramProperties::NetProgramProperties(NetProgramType type)
    : programType(type)
    , programCategory(NetProgramTypeMethods::GetProgramCategory(type))
    , spriteName(NetProgramTypeMethods::SpriteName(type))
    , programPriority(NetProgramTypeMethods::DefaultPriority(type))
    , nameTextIdentifier_(Term("program_name_", type))
    , longDescriptionTextIdentifier_(Term("program_longDescription_", type)) {}

// Only the identifier is stored; the text is looked up again on each call.
std::string NetProgramProperties::name() const {
    return ML::Text(nameTextIdentifier_);
}

std::string NetProgramProperties::longDescription() const {
    return ML::Text(longDescriptionTextIdentifier_);
}

// Used by types whose class has no override: fields 13 to 16 are then ignored.
void NetProgramProperties::AddLevelInfo(const std::vector<int>& info) {
    AddLevelInfo(info, {});
}

void NetProgramProperties::AddLevelInfo(const std::vector<int>& info, const std::vector<std::vector<int>*>& extra) {
    std::vector<std::vector<int>*> columns{
        &evolvePrice,   &exp,        &compilePrice, &compileTime, &size,
        &installTime_I, &evolveTime, &shotDelay_I,  &strength,    &packetTravelTime_I};
    // A column's position in this list decides which field it receives, so the extras must come
    // after the base columns.
    columns.insert(columns.end(), extra.begin(), extra.end());
    const int level = info.at(2);
    // The level must be at least 1, since entries - 1 is used as an index; LoadTable rejects lower
    // levels beforehand. The size of evolvePrice stands for all columns, so they must always be
    // resized together. Levels without a record keep 0.
    const auto entries = static_cast<size_t>(level);
    // The table is read from its last record, so the first level seen of a type is normally its highest.
    if (evolvePrice.size() < entries)
        for (auto* column : columns)
            column->resize(entries, 0);
    // For a record of level 3, field 3 goes to evolvePrice[2], field 12 to packetTravelTime_I[2]
    // and field 13 to the first extra column at [2].
    for (size_t i = 0; i < columns.size(); ++i)
        (*columns[i])[entries - 1] = info.at(firstColumnField + i);
}

// This column is not in the list AddLevelInfo resizes, so it grows here by itself, padding skipped
// levels with 0.
void NetProgramProperties::AddEvolverPrerequisiteInfo(int programLevel, int neededEvolverLevel) {
    if (programLevel < 1) return;
    const auto entries = static_cast<size_t>(programLevel);
    if (evolverLevelPrerequisites.size() < entries) evolverLevelPrerequisites.resize(entries, 0);
    evolverLevelPrerequisites[entries - 1] = neededEvolverLevel;
}

bool NetProgramProperties::AddRequiredPrograms(const std::string& reqProgramsStr) {
    // Ids are gathered in a local list first, so a bad piece halfway through leaves
    // requiredPrograms as it was.
    std::vector<int> ids;
    if (!reqProgramsStr.empty()) {
        for (const auto& piece : Delimited::splitViews(reqProgramsStr, requiredProgramsDelimiter)) {
            auto id = Delimited::parseInt(piece);
            if (!id) return false;
            ids.push_back(*id);
        }
    }
    requiredPrograms = std::move(ids);
    return true;
}

bool NetProgramProperties::PrerequisitesMetForLevel(int level) {
    return EvolverLevelPrerequisiteMetForLevel(level) && HierarchicalDependenciesSatisfiedForLevel(level);
}

// The level plays no part: the answer is the same for each level of the type. An empty list counts
// as satisfied.
bool NetProgramProperties::HierarchicalDependenciesSatisfiedForLevel(int level) {
    for (int id : requiredPrograms) {
        NetProgramType type;
        // An id this program does not know is passed over and does not block the type.
        if (!NetProgramTypeUtils::GetNetProgramTypeById(id, type)) continue;
        if (!NetProgramManager::ProgramUnlocked(type)) return false;
    }
    return true;
}

// The base overload is named in full because this override hides it. Duplication time is read from
// field 13 and move time from field 14.
void NetProgramSettings::NetVirProps_Worms::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&duplicationTime_I, &moveTime_I});
}
void NetProgramSettings::NetVirProps_Blaster::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&stunDuration_I});
}
void NetProgramSettings::NetVirProps_Protector::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&regenSpeedPerc});
}
void NetProgramSettings::NetVirProps_Shock::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&stunDuration_I});
}
void NetProgramSettings::NetVirProps_Kraken::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&duplicationTime_I, &moveTime_I});
}
void NetProgramSettings::NetSecProps_Sentry::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&suBufferDamage, &moveTime_I});
}
void NetProgramSettings::NetSecProps_Guardian::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&iceInstallTime_I});
}
void NetProgramSettings::NetSecProps_CodeGate::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&filterPercent});
}
void NetProgramSettings::NetSVirProps::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&visibility});
}
void NetProgramSettings::NetDVirProps_DataLeech::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&visibility, &uploadBoost});
}
void NetProgramSettings::NetAIProps::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info, {&attackersAiLifetime_I, &range});
}
// Skips the NetAIProps version and passes all four columns in one call. Two calls would not work:
// the first would grow evolvePrice, and the second would then see no need to resize the visibility
// columns before writing to them.
void NetProgramSettings::NetAIProps_Stealth::AddLevelInfo(const std::vector<int>& info) {
    NetProgramProperties::AddLevelInfo(info,
                                       {&attackersAiLifetime_I, &range, &visibility_install, &visibility_wraithing});
}

// Returns a pointer to a member of this component, so it is valid only as long as the component
// lives.
NetProgramProperties* NetProgramSettings::PropertiesOf(NetProgramType type) {
    using T = NetProgramType;
    switch (type) {
    case T::Vir_IonCannon:
        return &virProps_IonCannon_Inspector;
    case T::Vir_Shuriken:
        return &virProps_Shuriken_Inspector;
    case T::Vir_Worms:
        return &virProps_Worms_Inspector;
    case T::Vir_Blaster:
        return &virProps_Blaster_Inspector;
    case T::Vir_Shock:
        return &virProps_Shock_Inspector;
    case T::DVir_DataLeech:
        return &dvirProps_DataLeech_Inspector;
    case T::Vir_BatteringRam:
        return &virProps_BatteringRam_Inspector;
    case T::Vir_Maniac:
        return &virProps_Maniac_Inspector;
    case T::Vir_IceWall:
        return &virProps_IceWall_Inspector;
    case T::Vir_Protector:
        return &virProps_Protector_Inspector;
    case T::Sec_Sentry:
        return &secProps_Sentry_Inspector;
    case T::Sec_BlackIce:
        return &secProps_BlackIce_Inspector;
    case T::Sec_Guardian:
        return &secProps_Guardian_Inspector;
    case T::Sec_GuardianIce:
        return &secProps_GuardianIce_Inspector;
    case T::Sec_CodeGate:
        return &secProps_CodeGate_Inspector;
    case T::Sec_Turret:
        return &secProps_Turret_Inspector;
    case T::SVir_Access:
        return &svirProps_Access_Inspector;
    case T::SVir_Portal:
        return &svirProps_Portal_Inspector;
    case T::SVir_Wraith:
        return &svirProps_Wraith_Inspector;
    case T::Vir_Kraken:
        return &virProps_Kraken_Inspector;
    case T::AI_Offensive:
        return &aiProps_Offensive_Inspector;
    case T::AI_Defensive:
        return &aiProps_Defensive_Inspector;
    case T::AI_Stealth:
        return &aiProps_Stealth_Inspector;
    default:
        return nullptr;
    }
}

bool NetProgramSettings::LoadTable(const std::string& text) {
    if (text.empty()) return false;
    const auto sections = Delimited::splitViews(text, '@');

    for (const auto& record : Delimited::splitViews(sections[0], ';')) {
        // A separator at the end of the section leaves an empty last piece, which is dropped here.
        if (record.size() < 2) continue;
        const auto fields = Delimited::splitViews(record, ',');
        auto id = Delimited::parseInt(fields[0]);
        NetProgramType type;
        if (!id || !NetProgramTypeUtils::GetNetProgramTypeById(*id, type)) continue;
        // Field 7 holds the required ids; a record too short to have it gives an empty list, the
        // same as no requirements.
        const std::string required = fields.size() > 7 ? std::string(fields[7]) : std::string();
        // The pointer is used without a test, so a type that has a server id also needs a case in
        // PropertiesOf.
        if (!PropertiesOf(type)->AddRequiredPrograms(required))
            Log::warning("program table: required programs of type {} are not numbers", *id);
    }

    // A text with only the first section still counts as loaded; the level columns stay as they
    // were.
    if (sections.size() < 2) return true;
    const auto records = Delimited::splitViews(sections[1], ';');
    // Because of the backward order, if two records share type and level, the one nearer the start
    // of the text is written last and wins.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (it->size() < 2) continue;
        const auto fields = Delimited::splitViews(*it, ',');
        std::vector<int> info;
        info.reserve(fields.size());
        for (const auto& field : fields) {
            auto value = Delimited::parseInt(field);
            if (!value) break;
            info.push_back(*value);
        }
        // A field that is not a number ended the loop above early, which shows here as fewer
        // values than fields.
        if (info.size() != fields.size() || info.size() < levelRecordFields || info[2] < 1) {
            Log::warning("program table: level record skipped: {}", *it);
            continue;
        }
        NetProgramType type;
        if (!NetProgramTypeUtils::GetNetProgramTypeById(info[1], type)) continue;
        NetProgramProperties* props = PropertiesOf(type);
        // The virtual call selects the type's own extra columns.
        props->AddLevelInfo(info);
        props->AddEvolverPrerequisiteInfo(info[2], info[evolverLevelField]);
    }
    return true;
}

NetProgramSettings& NetProgramSettings::CheckInstance() {
    if (!instance) instance = Engine::findObjectOfType<NetProgramSettings>(true);
    // The new component's onCreate sets instance, and the dereference below depends on that having
    // happened when addComponent returns.
    if (!instance) Engine::createObject("Zzz_NetProgramSettings").addComponent<NetProgramSettings>();
    return *instance;
}

void NetProgramSettings::onCreate() {
    instance = this;
    // A replay reads the table it was recorded under, when this device still holds it.
    std::optional<std::string> text;
    if (SceneInfo::GetSceneType() == SceneType::Fight && AttackInfo::isReplay)
        text = Persistence::GetArchivedProgramTypesInfo(AttackInfo::replayVersion_Programs);
    // Reached with no text outside a replay, and also in a replay whose archived table is absent;
    // the current table then takes its place.
    if (!text) text = Persistence::GetProgramTypesInfo();
    if (!text || !LoadTable(*text)) {
        Persistence::PersistenceRelatedError_DataMissing(Persistence::CachedTable::ProgramTypes);
        return;
    }
}

void NetProgramSettings::onDestroy() {
    // If another component has since made itself the instance, its pointer must survive the
    // destruction of this one.
    if (instance == this) instance = nullptr;
}

} // namespace zq
