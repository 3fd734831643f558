/*
 * Builds a mission from one split record of the missions table, looks up its texts and breaks its
 * chat text into messages. The constructor reads the fields by fixed index and throws at a
 * malformed number, so a mission is either filled completely or not created. Texts are not stored
 * in the mission: each accessor builds a term name from the mission id and asks ML at every call.
 * IsTraining and the chat parser rest on those texts, so their results depend on the loaded terms
 * as well as on the record.
 */
#include "world/Mission.h"

#include "core/protocol/NetRequest.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/text/Unicode.h"

namespace zq {

namespace {
// Field indexes of a missions record.
enum Field : size_t {
    // Indexes 1 to 3, 17, 19 and 26 have no entry because the constructor does not read them.
    IdField = 0,
    TypeField = 4,
    HqXField = 5,
    HqYField = 6,
    CountryField = 7,
    SkinField = 8,
    PrerequisitesField = 9,
    LevelField = 10,
    ReputationField = 11,
    CoreField = 12,
    Reward0Field = 13,
    Reward1Field = 14,
    Reward2Field = 15,
    RewardReputationField = 16,
    ReactionTimeField = 18,
    MessageBoxTimeField = 20,
    NetField = 21,
    NodesField = 22,
    ProgramsField = 23,
    MaxMoneyField = 24,
    MaxBcoinsField = 25,
    ShowDelayField = 27,
    FactionField = 28,
};
// Globe positions travel as degrees x 1000.
constexpr float positionScale = 1000;
constexpr size_t prerequisiteGroups = 4;
// Must stay in lower case, because IsTraining compares it with lower-cased text.
constexpr const char* trainingCharacter = "ergo";
} // namespace

// Unknown does not count as closed, so a prerequisite id that has no record in the table keeps the
// waiting mission from opening.
bool MissionStateMethods::ConsideredClosed(MissionState state) {
    return state == MissionState::Completed || state == MissionState::Declined || state == MissionState::Unreachable;
}

Mission::Mission(const std::vector<std::string>& f) {
    // The error carries the record's id and the field index, which MissionManager::Init logs
    // before it skips the record. Init also checks for 28 fields first, so f.at finds every index
    // from 0 to 27.
    auto integer = [&](size_t i) {
        auto v = Delimited::parseInt(f.at(i));
        if (!v) throw ParseError("missions record " + f.at(0) + ": field " + std::to_string(i) + " is not a number");
        return *v;
    };
    missionId = integer(IdField);
    // The delimiters are restored before the split. The part before the first dot holds the
    // objectives and the next one the modifiers; a type without a dot has no modifiers.
    auto type = Delimited::split(NetRequest::ReplaceSpecialDelims(f.at(TypeField)), '.');
    missionObjectives = type[0];
    missionModifiers = type.size() > 1 ? type[1] : "";
    // The division is done in float to keep the fraction: a field of 50087 becomes 50.087.
    hqPos = {static_cast<float>(integer(HqXField)) / positionScale,
             static_cast<float>(integer(HqYField)) / positionScale};
    countryId = integer(CountryField);
    skin = integer(SkinField);
    prerequisitiesString = f.at(PrerequisitesField);
    if (!prerequisitiesString.empty()) {
        // The order of this array is the order of the groups in the text: missions to complete,
        // missions that must not be completed, programs to own, missions to be closed. Groups that
        // are absent or empty leave their list empty, and groups after the fourth are ignored.
        std::vector<int>* lists[prerequisiteGroups] = {&missionPrerequisities, &negativeMissionPrerequisities,
                                                       &programPrerequisities, &closedMissionsPrerequisities};
        auto groups = Delimited::split(prerequisitiesString, NetRequest::delim_indata1);
        for (size_t g = 0; g < prerequisiteGroups && g < groups.size(); ++g) {
            std::string group = groups[g];
            // A group may end with its delimiter. Without this step the split would leave an empty
            // last piece, which would then be read as a number.
            if (!group.empty() && group.back() == NetRequest::delim_indata2) group.pop_back();
            if (group.empty()) continue;
            for (const auto& id : Delimited::split(group, NetRequest::delim_indata2)) {
                auto v = Delimited::parseInt(id);
                if (!v) throw ParseError("missions record " + f.at(0) + ": a prerequisite is not a number");
                lists[g]->push_back(*v);
            }
        }
    }
    prerequisityLevel = integer(LevelField);
    prerequisityReputation = integer(ReputationField);
    prerequisityCore = integer(CoreField);
    rewardCurrency0 = integer(Reward0Field);
    rewardCurrency1 = integer(Reward1Field);
    rewardCurrency2 = integer(Reward2Field);
    rewardReputation = integer(RewardReputationField);
    reactionTime = integer(ReactionTimeField);
    messageBoxTime = integer(MessageBoxTimeField);
    net = NetRequest::ReplaceSpecialDelims(f.at(NetField));
    nodes = NetRequest::ReplaceSpecialDelims(f.at(NodesField));
    programs = NetRequest::ReplaceSpecialDelims(f.at(ProgramsField));
    maxLoot_money = integer(MaxMoneyField);
    maxLoot_bcoins = integer(MaxBcoinsField);
    showDelay = integer(ShowDelayField);
    // The only optional field: a record of 28 fields ends before it and leaves the faction empty.
    if (f.size() > FactionField) faction = f[FactionField];
}

// A mission without one of its texts (most have no news message) has the empty text there.
std::string Mission::term(const char* part) const {
    // For mission 7 and the part "_message" the term is "mission_7_message".
    std::string name = "mission_" + std::to_string(missionId) + part;
    return ML::HasLocalizedTerm(name) ? ML::Text(name) : std::string();
}
std::string Mission::characterName() const {
    return term("_character");
}
std::string Mission::missionName() const {
    return term("_missionName");
}
std::string Mission::message() const {
    return term("_message");
}
std::string Mission::reactionMessage() const {
    return term("_reactionMessage");
}
std::string Mission::messageBoxMessage() const {
    return term("_messageBoxMessage");
}
std::string Mission::chatMessage() const {
    return term("_chatMessage");
}

// Only the three currency rewards have to be zero; a reputation reward does not matter here. The
// character comes from the localized terms, so a mission without that term is not a training one.
bool Mission::IsTraining() const {
    return Unicode::toLower(characterName()) == trainingCharacter && rewardCurrency0 == 0 && rewardCurrency1 == 0 &&
           rewardCurrency2 == 0;
}

// Entries are separated by ';' and may start with a trigger in braces and then a speaker in angle
// brackets. "{15}<Ann>Hello" gives Delay, 15, "Ann" and "Hello"; a plain "Hello" gives Delay, 0,
// the mission's character and "Hello".
std::vector<Quadruple<MissionPopupMessageTrigger, int, std::string, std::string>>
Mission::GetParsedChatMessages() const {
    std::vector<Quadruple<MissionPopupMessageTrigger, int, std::string, std::string>> result;
    for (std::string entry : Delimited::split(chatMessage(), ';')) {
        if (entry.empty()) continue;
        auto trigger = MissionPopupMessageTrigger::Delay;
        int delay = 0;
        std::string speaker = characterName();
        size_t close = entry.find('}');
        if (entry.front() == '{' && close != std::string::npos) {
            // Only the first character after the brace selects the kind, in either case, so "{b}"
            // and "{B}" mean the same. With any other character the prefix is still removed and
            // the entry stays a Delay of 0.
            char kind = entry.size() > 1 ? static_cast<char>(std::toupper(static_cast<unsigned char>(entry[1]))) : ' ';
            if (kind >= '0' && kind <= '9')
                delay = Delimited::parseInt(std::string_view(entry).substr(1, close - 1)).value_or(0);
            else if (kind == 'B')
                trigger = MissionPopupMessageTrigger::BrutePhaseStarted;
            else if (kind == 'S')
                trigger = MissionPopupMessageTrigger::StealthPhaseStarted;
            else if (kind == 'O')
                trigger = MissionPopupMessageTrigger::AllObjectivesFulfilled;
            entry = entry.substr(close + 1);
        }
        size_t end = entry.find('>');
        // The entry can be empty by now, when it held nothing but the braces, and front() must not
        // be called on an empty string.
        if (!entry.empty() && entry.front() == '<' && end != std::string::npos) {
            speaker = entry.substr(1, end - 1);
            entry = entry.substr(end + 1);
        }
        result.emplace_back(trigger, delay, speaker, entry);
    }
    return result;
}

} // namespace zq
