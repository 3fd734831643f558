#pragma once
// The rows of the console: a fight of the security log or of the hacks list, a news item, and the small icon of a
// program the attacker used. A fight record is one ";" record of the administration load, 19 "," fields.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

class Label;
class SceneObject;
class Sprite;
class Widget;
class Ngui_Universal_DelegateButton;
enum class NetProgramType : int32_t;

namespace ConsoleFightRecord {
// Fields of a fight record.
enum Field : size_t {
    FightId = 0,
    Date = 1,
    Attacker = 2,
    Target = 3,
    Gold = 4,
    Bitcoins = 5,
    Success = 6,
    UsedPrograms = 7,
    HasReplay = 8,
    AttackerAlias = 9,
    TargetAlias = 10,
    AttackerCountry = 11,
    TargetCountry = 12,
    Reputation = 13,
    ReplayVersion = 14,
    RevengePossible = 15,
    AttackerLevel = 16,
    TargetLevel = 17,
    TestHackMark = 18,
    Count = 19
};
// Bits of the success mask.
constexpr int kCore = 1, kStorages = 2, kOccupied = 4, kEndedInStealth = 8, kReadmeAccess = 16;

// The field, or "" when the record is shorter.
const std::string& At(const std::vector<std::string>& fields, size_t index);
// A server date plus the server-to-local offset, in the same form; the text unchanged when it is no date.
std::string LocalDate(const std::string& serverDate);
} // namespace ConsoleFightRecord

// What both kinds of fight rows show and offer. The other side is the attacker in the security log and the target
// in the hacks list.
class Ngui_Admin_Console_FightListItem : public Component {
public:
    Ref<Label> hackerName, hackerCountry, dateAndTime, outcomeLabel, reputationLabel, goldLoot, bitcoinsLoot;
    Ref<Sprite> triangle1, triangle2, triangle3;
    std::string triangleFull = "Triangle_full", triangleEmpty = "Triangle_Empty";
    Ref<Widget> replayButtonSprite;
    Ref<Ngui_Universal_DelegateButton> replayButton, shareReplayButton;
    Ref<SceneObject> testHackIndicator;
    Ref<SceneObject> programsScrollView;
    Engine::Template usedProgramsItemTemplate;
    float usedProgramsSpacing = 74;
    int attackId = 0, attackerId = -1, targetId = -1, success = 0;
    bool isTestHack = false;
    bool replayOffered = false;

protected:
    // Fills everything both rows show; `securityLog` picks the side and the outcome terms.
    void FillFight(const std::vector<std::string>& fields, bool securityLog);

private:
    void OfferReplay(const std::vector<std::string>& fields, bool securityLog);
    void MakeUsedProgramIcons(const std::string& usedPrograms);
};

class Ngui_Admin_Console_SecurityLogListItem : public Ngui_Admin_Console_FightListItem {
public:
    Ref<Ngui_Universal_DelegateButton> revengeButton;
    std::string attackerNick;
    bool revengeAvailable = false;

    void SetDetails(const std::vector<std::string>& fields);
    void Revenge();
    void ProcessNetResult_RemoveShieldAndPerformRevenge(const std::string& res, const class NetRequestException* exc);
};

class Ngui_Admin_Console_HacksListItem : public Ngui_Admin_Console_FightListItem {
public:
    Ref<Ngui_Universal_DelegateButton> readmeAccessButton;
    std::string targetName;

    void SetDetails(const std::vector<std::string>& fields);
    void ReadmeAccessButtonDelegate();
};

class Ngui_Admin_Console_NewsListItem : public Component {
public:
    // The top and bottom edges the console stacks news rows by.
    Ref<Widget> topAnchoringObj, botAnchoringObj;
    Ref<Label> newsTitle, dateLabel, newsContent;
    Ref<Sprite> lineSprite;

    void SetDetails(const std::vector<std::string>& fields);
};

class Ngui_Admin_ConsoleLogs_UsedProgramsItem : public Component {
public:
    Ref<Sprite> iconSprite;
    Ref<Label> count;

    void Set(NetProgramType programType, int copies);
};

} // namespace zq
