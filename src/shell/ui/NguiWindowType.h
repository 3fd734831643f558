/*
 * Numbers the windows and dialogs by which the window manager's operations and the lookup of a
 * scene's objects are keyed.
 */
#pragma once
// The kinds of window and dialog. The values are fixed: other code and stored state refer to them by number.
namespace zq {

// Each number is written out because the runs have gaps, so an enumerator can be added or moved
// without shifting its neighbours.
enum class NguiWindowType {
    Administration_Compiler = 0,
    Administration_Evolver = 1,
    Administration_NodeInfo = 2,
    Administration_NodeUpgrade = 3,
    Administration_ProgramInfo = 4,
    Administration_ProgramUpgrade = 5,
    Administration_Console = 6,
    Administration_NodesShop = 7,
    Administration_Readme = 8,
    Administration_ReadmeAccess = 9,
    Administration_FriendlyHackGenerator = 10,
    Administration_FriendlyHackReader = 11,
    // 12 has no enumerator; without the explicit number this one would become 12.
    Administration_EasterReader = 13,
    Administration_FillStorages = 14,
    Administration_PlayerStats = 15,
    Administration_PromotedDemoted = 16,
    Administration_FriendsLogs = 17,
    Administration_SpecialOffer01 = 18,
    Administration_AIProgram = 19,
    Administration_BetaReport = 99,
    World_Console = 100,
    World_Options = 101,
    World_VideoAdWindow = 102,
    World_Team = 103,
    World_Goals = 104,
    World_CrossPlatformConnect_OldDevice = 105,
    World_CrossPlatformConnect_NewDevice = 106,
    World_CrossPlatformConnect_Select = 107,
    World_SelectLanguage = 108,
    World_EmailSubscribeWindow = 109,
    World_IngamePromoWindow = 110,
    Fight_Outcome = 200,
    Fight_Readme = 201,
    Fight_Outcome_Mission = 202,
    Fight_Outcome_Training = 203,
    TutorialA_ChooseAlias = 301,
    FinishedGoalsWindow = 800,
    Nonexistent = 999,
};

// These numbers overlap those of the windows: 0 is both Generic_OKDialog and
// Administration_Compiler. The scoped enums keep the two apart in code, but a bare number must be
// kept with its kind.
enum class NguiDialogType {
    Generic_OKDialog = 0,
    Generic_YesNoDialog = 1,
    Generic_3WayDialog = 2,
    Generic_2WayCancelableDialog = 3,
    Generic_3WayCancelableDialog = 4,
    ValueInputDialog = 5,
    NotEnoughCreditsDialog = 6,
    FollowUsOnFacebookDialog = 7,
};

} // namespace zq
