// The builders of administration, programs, fights, the world, missions, goals, tutorials, social and store.
#include <cmath>
#include <fmt/format.h>

#include "core/protocol/NetRequest.h"
#include "core/state/PlayerInfo.h"
#include "platform/device/Analytics.h"
#include "platform/net/Encoding.h"
#include "programs/NetProgramType.h"
#include "world/Globe_Country.h"
#include "world/Mission.h"

namespace zq {

using M = NetRequest::TimeoutMode;

namespace {
constexpr int reportTries = 3;

std::string joined(const std::vector<int>& values, size_t count) {
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        if (i) out += ',';
        out += std::to_string(values[i]);
    }
    return out;
}
} // namespace

void NetRequest::NetRequest_getPlayerNet(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?net_get_for_maintenance=1&id_player={}", playerId),
         std::move(callback));
}
void NetRequest::NetRequest_updatePlayerNet(int playerId, const std::string& playerNet,
                                            ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?net_update=1&id_player={}&net={}", playerId, playerNet),
         std::move(callback), {}, -1, true);
}
void NetRequest::NetRequest_buyNewBuilder(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?player_buy_builder&id={}", playerId), std::move(callback));
}
void NetRequest::NetRequest_buyCurrency(int currencyId, int playerId, int percentOfMaxStorage,
                                        ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?player_buy_currency_percentage=1&id={}&currency={}&max_storage_percentage={}", playerId,
                     currencyId, percentOfMaxStorage),
         std::move(callback), currencyId);
}
void NetRequest::NetRequest_purchaseShield(int playerId, int shieldTypeId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?shield_buy&id_player={}&id_shield_type={}", playerId, shieldTypeId), std::move(callback));
}
void NetRequest::NetRequest_removeShield(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?shield_remove&id_player={}", playerId), std::move(callback));
}
void NetRequest::NetRequest_getPlayerStats(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_get_stats&id={}", playerId), std::move(callback));
}
void NetRequest::NetRequest_getReadme(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING_IGNOREERRORS, fmt::format("?player_get_readme&id={}", playerId),
         std::move(callback));
}
void NetRequest::NetRequest_setReadme(int playerId, const std::string& readmeContent,
                                      ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_set_readme&id={}&text={}", playerId, readmeContent),
         std::move(callback));
}
void NetRequest::NetRequest_getFriendsFights(int friendId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?fight_by_fb_friend&id_player={}", friendId), std::move(callback),
         friendId);
}
void NetRequest::NetRequest_upgradeProgram(int programServerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?upgrade_program=1&id={}", programServerId), std::move(callback));
}
void NetRequest::NetRequest_upgradeProgramInstant(int programServerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?program_upgrade_and_finish=1&id={}", programServerId),
         std::move(callback));
}
void NetRequest::NetRequest_reviveAiProgram(int programServerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?ai_program_revive=1&id={}", programServerId), std::move(callback));
}
void NetRequest::NetRequest_reviveAiProgramInstant(int programServerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?ai_program_revive_and_finish=1&id={}", programServerId),
         std::move(callback));
}
void NetRequest::NetRequest_finishAiProgramRevive(int programServerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?ai_program_finish_revive=1&id={}", programServerId),
         std::move(callback));
}

void NetRequest::NetRequest_getNetFight(int targetId, int attackerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?net_get_for_attack=1&id_target={}&id_attacker={}", targetId, attackerId), std::move(callback));
}
void NetRequest::NetRequest_getNetTestHack(int targetId, int attackerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?testfight_prepare&id_target={}&id_attacker={}", targetId, attackerId), std::move(callback));
}
void NetRequest::NetRequest_CheckForNetTestHackAvailability(int targetId, int attackerId,
                                                            ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING_HANDLEERRORS,
         fmt::format("?testfight_prepare&id_target={}&id_attacker={}", targetId, attackerId), std::move(callback));
}
void NetRequest::NetRequest_getMissionFight(int missionId, int attackerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?get_mission_fight=1&id_mission={}&id_attacker={}", missionId, attackerId), std::move(callback));
}
void NetRequest::NetRequest_getFightReplay(int attackId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?fight_get_replay=1&id={}", attackId), std::move(callback));
}
void NetRequest::NetRequest_deeplinkedReplayInfo(int64_t replayId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT_IGNOREERRORS_SILENTTIMEOUTS,
         fmt::format("?fight_get_replay_info&replay_id={}", replayId), std::move(callback));
}
void NetRequest::NetRequest_getFightsInfos(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?fight_by_player=1&player_id={}", playerId), std::move(callback));
}
void NetRequest::MissionOutcomeReport(int playerId, int missionId, int goldLootTotal, int bitcoinsLootTotal,
                                      int victory, const std::string& remainingNodesCurrencies,
                                      const std::string& updatedProgramsCounts, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_TRIPLEREPEATING,
         fmt::format("?player_mission_update=1&id_player={}&id_mission={}&money_looted={}&bcoins_looted={}"
                     "&finished={}&nodes_currencies={}&programs_data={}",
                     playerId, missionId, goldLootTotal, bitcoinsLootTotal, victory, remainingNodesCurrencies,
                     updatedProgramsCounts),
         std::move(callback), {}, reportTries, true);
}
void NetRequest::NetRequest_leaveFight(int playerId, int targetId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_TRIPLEREPEATING,
         fmt::format("?net_leave=1&id_attacker={}&id_target={}", playerId, targetId), std::move(callback));
}
void NetRequest::NetRequest_setReadmeFromFight(int playerId, int targetId, const std::string& readmeContent,
                                               ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?player_set_readme_fight&id_attacker={}&id_target={}&text={}", playerId, targetId, readmeContent),
         std::move(callback));
}
std::pair<std::string, std::string> NetRequest::FightNodeLists(const std::vector<int>& nodeIdsList,
                                                               const std::vector<int>& nodeLootValues) {
    size_t n = std::min(nodeIdsList.size(), nodeLootValues.size());
    return {joined(nodeIdsList, n), joined(nodeLootValues, n)};
}
std::string NetRequest::UsedProgramsList(const UsedPrograms& usedPrograms) {
    std::string out;
    for (const auto& [type, count] : usedPrograms) {
        if (!out.empty()) out += ',';
        out += fmt::format("{},{}", NetProgramTypeUtils::GetNetProgramTypeId(type), count);
    }
    return out;
}
void NetRequest::NetRequest_FightOutcomeReport(int attackerId, int targetId, int goldMainLoot, int bcMainLoot,
                                               const std::vector<int>& nodeIdsList,
                                               const std::vector<int>& nodeLootValues, int attackSuccess,
                                               const UsedPrograms& usedPrograms, const std::string& replayVersion,
                                               const std::string& replayString, bool canEditReadme,
                                               ProcessWebResultCallback callback, bool isTestHack, int goldTotalLoot,
                                               int bcTotalLoot) {
    const auto [ids, values] = FightNodeLists(nodeIdsList, nodeLootValues);
    const std::string programs = UsedProgramsList(usedPrograms);
    std::string query;
    std::string field;
    if (isTestHack) {
        query = fmt::format("?testfight_write=1&finished=true&id_attacker={}&id_target={}&gold_main_loot={}"
                            "&gold_total_loot={}&bc_main_loot={}&bc_total_loot={}&node_ids_list={}"
                            "&node_loot_values={}&attack_success={}&used_programs_list={}&replay_version={}",
                            attackerId, targetId, goldMainLoot, goldTotalLoot, bcMainLoot, bcTotalLoot, ids, values,
                            attackSuccess, programs, replayVersion);
        field = "replay";
    } else {
        query = fmt::format("?fight=1&attackerID={}&targetID={}&goldMainLoot={}&bcMainLoot={}&nodeIDsList={}"
                            "&nodeLootValues={}&attackSuccess={}&usedProgramsList={}&summaryString=&replayVersion={}{}",
                            attackerId, targetId, goldMainLoot, bcMainLoot, ids, values, attackSuccess, programs,
                            replayVersion, canEditReadme ? "&keepLock=1" : "");
        field = "replayString";
    }
    nextRequestTimeoutMode = M::Timeout_DEFAULT_TRIPLEREPEATING;
    NetRequest_url_post(serverUrl() + query, {{field, Encoding::urlEscape(replayString)}}, std::move(callback), {}, -1,
                        reportTries, true);
}
void NetRequest::NetRequest_FightRunningReport(int attackerId, int targetId, int goldMainLoot, int bcMainLoot,
                                               const std::vector<int>& nodeIdsList,
                                               const std::vector<int>& nodeLootValues, int attackSuccess,
                                               const UsedPrograms& usedPrograms, ProcessWebResultCallback callback,
                                               bool isTestHack, int goldTotalLoot, int bcTotalLoot,
                                               const FightSoFar& soFar) {
    const auto [ids, values] = FightNodeLists(nodeIdsList, nodeLootValues);
    const std::string programs = UsedProgramsList(usedPrograms);
    if (isTestHack)
        Send(M::Timeout_HALFTIME_NOREPEAT_DONTCARE,
             fmt::format("?testfight_write=1&id_attacker={}&id_target={}&gold_main_loot={}&gold_total_loot={}"
                         "&bc_main_loot={}&bc_total_loot={}&node_ids_list={}&node_loot_values={}&attack_success={}"
                         "&used_programs_list={}",
                         attackerId, targetId, goldMainLoot, goldTotalLoot, bcMainLoot, bcTotalLoot, ids, values,
                         attackSuccess, programs),
             std::move(callback));
    else {
        const std::string query =
            fmt::format("?fight_update_running=1&attackerID={}&targetID={}&goldMainLoot={}&bcMainLoot={}"
                        "&nodeIDsList={}&nodeLootValues={}&attackSuccess={}&usedProgramsList={}",
                        attackerId, targetId, goldMainLoot, bcMainLoot, ids, values, attackSuccess, programs);
        if (soFar.replayString.empty()) {
            Send(M::Timeout_HALFTIME_NOREPEAT_DONTCARE, query, std::move(callback));
            return;
        }
        // The recording so far goes with it, for the server to play: what it pays a fight that never reports its
        // outcome is what these events show.
        nextRequestTimeoutMode = M::Timeout_HALFTIME_NOREPEAT_DONTCARE;
        NetRequest_url_post(serverUrl() + query +
                                fmt::format("&replayVersion={}&replayFrame={}", soFar.replayVersion, soFar.frame),
                            {{"replayString", Encoding::urlEscape(soFar.replayString)}}, std::move(callback));
    }
}

void NetRequest::NetRequest_playerGetWorld(int playerId, int countryId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_get_world=1&id={}&id_country={}", playerId, countryId),
         std::move(callback));
}
void NetRequest::NetRequest_findNewTargets(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?player_get_new_targets=1&id={}", playerId), std::move(callback));
}
void NetRequest::NetRequest_getNetDetailsInWorld(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?get_net_details_world=1&id_player={}", playerId),
         std::move(callback), playerId);
}
void NetRequest::NetRequest_collectBonus(int bonusServerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?bonus_collect=1&id={}", bonusServerId), std::move(callback));
}
void NetRequest::NetRequest_getWorldHacks(ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, "?fight_get_map", std::move(callback));
}
void NetRequest::NetRequest_getRankings(int playerId, int countryId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?ranking_get_all&id_player={}&id_country={}", playerId, countryId),
         std::move(callback));
}
void NetRequest::NetRequest_setHQLocation_tutorial(int hqX, int hqY, int countryID, int playerId,
                                                   ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?set_player_hq_and_country=1&id_player={}&hq_location_x={}&hq_location_y={}&id_country={}",
                     playerId, hqX, hqY, countryID),
         std::move(callback));
}
void NetRequest::NetRequest_moveHQLocation(int hqX, int hqY, int countryID, int playerId,
                                           ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?player_hq_move=1&id={}&hq_location_x={}&hq_location_y={}&country={}", playerId, hqX, hqY,
                     countryID),
         std::move(callback));
}
void NetRequest::NetRequest_getHQMovePrice(ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, "?hq_move_get_price", std::move(callback));
}
void NetRequest::NetRequest_getPlayerInfo(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_get_info&id={}", playerId), std::move(callback));
}

void NetRequest::MissionDeclined(int playerId, int missionId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?player_mission_reject=1&id_player={}&id_mission={}", playerId, missionId), std::move(callback));
}
void NetRequest::GetMissionLogs(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_missions_get_log&id={}", playerId), std::move(callback), {},
         -1, true);
}
void NetRequest::MissionReactionMessageDelivered(int playerId, int missionId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?player_mission_message_delivered&id_player={}&id_mission={}", playerId, missionId),
         std::move(callback));
}
void NetRequest::GetGoalInstances(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?goal_by_player&id_player={}", playerId), std::move(callback), {},
         -1, true);
}
void NetRequest::DiscardGoal(int goalId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?goal_reject&id={}", goalId), std::move(callback));
}
void NetRequest::UpdateGoal(int goalId, int newRecord, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING_HANDLEERRORS, fmt::format("?goal_update&id={}&record={}", goalId, newRecord),
         std::move(callback));
}

void NetRequest::SetTutorialAnalyticsReport(int playerId, int tutPhase) {
    std::string country =
        PlayerInfo::countryId() > 0 ? Globe_Country::GetCountryName(PlayerInfo::countryId()) : std::string("Unknown");
    Analytics::event(
        "Tutorial phase reached",
        {{"playerId", std::to_string(playerId)}, {"country", country}, {"tutorialPhase", std::to_string(tutPhase)}});
}
void NetRequest::NetRequest_setTutorial(int playerId, int tutPhase, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_set_tutorial&id={}&tutorial={}", playerId, tutPhase),
         std::move(callback));
    SetTutorialAnalyticsReport(playerId, tutPhase);
}
void NetRequest::NetRequest_setTutorialAndPlayerAlias(int playerId, int tutPhase, const std::string& alias,
                                                      ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?tutorial_player_set_name&id_player={}&name={}&tutorial={}", playerId, Encoding::urlEscape(alias),
                     tutPhase),
         std::move(callback));
    SetTutorialAnalyticsReport(playerId, tutPhase);
}
void NetRequest::NetRequest_setTutorialAndUpdatePlayerNet(int playerId, int tutPhase, const std::string& playerNet,
                                                          ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING,
         fmt::format("?tutorial_net_update=1&id_player={}&net={}&tutorial={}", playerId, playerNet, tutPhase),
         std::move(callback));
    SetTutorialAnalyticsReport(playerId, tutPhase);
}
void NetRequest::NetRequest_setTutorialAndUpdateMission(int playerId, int missionId, int goldLootTotal,
                                                        int bitcoinsLootTotal, int victory,
                                                        const std::string& remainingNodesCurrencies,
                                                        const std::string& updatedProgramsCounts, int tutPhase,
                                                        ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_TRIPLEREPEATING,
         fmt::format("?tutorial_player_mission_update=1&id_player={}&id_mission={}&money_looted={}"
                     "&bcoins_looted={}&finished={}&nodes_currencies={}&programs_data={}&tutorial={}",
                     playerId, missionId, goldLootTotal, bitcoinsLootTotal, victory, remainingNodesCurrencies,
                     updatedProgramsCounts, tutPhase),
         std::move(callback));
    SetTutorialAnalyticsReport(playerId, tutPhase);
}
void NetRequest::NetRequest_setTutorialBuyNewBuilder(int playerId, int tutPhase, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?tutorial_player_buy_builder&id_player={}&tutorial={}", playerId, tutPhase), std::move(callback));
    SetTutorialAnalyticsReport(playerId, tutPhase);
}

void NetRequest::NetRequest_chatDisplay(int chatRoomId, const std::string& lastChatPostTime,
                                        ProcessWebResultCallback callback, int currentChatRoomId) {
    Send(M::Timeout_DEFAULT_NOREPEAT_IGNOREERRORS_SILENTTIMEOUTS,
         fmt::format("?chat_display&room={}&last_message={}", chatRoomId, lastChatPostTime), std::move(callback),
         currentChatRoomId);
}
void NetRequest::NetRequest_chatSend(int chatRoomId, const std::string& lastChatPostTime, const std::string& message,
                                     int playerId, ProcessWebResultCallback callback, int currentChatRoomId) {
    Send(M::Timeout_DEFAULT_NOREPEAT_IGNOREERRORS_SILENTTIMEOUTS,
         fmt::format("?chat_send&room={}&last_message={}&message={}&id_player={}", chatRoomId, lastChatPostTime,
                     message, playerId),
         std::move(callback), currentChatRoomId);
}
void NetRequest::NetRequest_getActiveIngamePromosForPlayer(int playerId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_TRIPLEREPEATING, fmt::format("?player_get_active_ingame_promos&id={}", playerId),
         std::move(callback), {}, reportTries, true);
}
void NetRequest::NetRequest_ingamePromoReject(int playerId, int promoId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_TRIPLEREPEATING,
         fmt::format("?ingame_promo_reject&id_player={}&id_promo={}", playerId, promoId), std::move(callback), {},
         reportTries, true);
}
void NetRequest::NetRequest_ingamePromoReward(int playerId, int promoId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_TRIPLEREPEATING,
         fmt::format("?ingame_promo_reward&id_player={}&id_promo={}", playerId, promoId), std::move(callback), {},
         reportTries, true);
}
void NetRequest::NetRequest_buySkin(int playerId, int skinId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?player_buy_skin&id={}&id_skin={}", playerId, skinId),
         std::move(callback));
}
void NetRequest::NetRequest_applyStorePurchase(int playerId, const std::string& store, const std::string& product,
                                               const std::string& transaction, const std::string& receipt,
                                               ProcessWebResultCallback callback, std::any misc) {
    Send(M::Timeout_DEFAULT_TRIPLEREPEATING,
         fmt::format("?iap_purchase_apply&id_player={}&store={}&product={}&transaction={}&receipt={}", playerId,
                     Encoding::urlEscape(store), Encoding::urlEscape(product), Encoding::urlEscape(transaction),
                     Encoding::urlEscape(receipt)),
         std::move(callback), std::move(misc), reportTries, true);
}
void NetRequest::NetRequest_setPlayersSkin(int playerId, int skinId, ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_REPEATING, fmt::format("?player_set_skin&id={}&skin={}", playerId, skinId),
         std::move(callback));
}
// The code is escaped as a whole address would be: only what may stand nowhere in one.
void NetRequest::NetRequest_redeemPromoCode(int playerId, const std::string& promoCode,
                                            ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT_HANDLEERRORS,
         fmt::format("?redeem_promo_code=1&id_player={}&code={}", playerId, Encoding::normaliseUri(promoCode)),
         std::move(callback));
}
void NetRequest::NetRequest_saveMission(const Mission& m, ProcessWebResultCallback callback) {
    auto esc = [](const std::string& s) { return Encoding::urlEscape(s); };
    Send(M::Timeout_DEFAULT_NOREPEAT_HANDLEERRORS,
         fmt::format("?mission_save=1&id_mission={}&hq_x={}&hq_y={}&country={}&net={}&nodes={}&programs={}"
                     "&max_loot_gold={}&max_loot_bcoins={}",
                     m.missionId, std::lround(m.hqPos.x * 1000.0f), std::lround(m.hqPos.y * 1000.0f), m.countryId,
                     esc(m.net), esc(m.nodes), esc(m.programs), m.maxLoot_money, m.maxLoot_bcoins),
         std::move(callback));
}
void NetRequest::NetRequest_getFightsForReplayPlayer(ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT_HANDLEERRORS, "?fight_list_for_replays=1", std::move(callback));
}

} // namespace zq
