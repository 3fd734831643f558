/*
 * Maps the ids 0 to 5 to the request for a table and to the storing of its reply. The caller
 * drives the chain: it downloads an id, hands the reply to store() under that same id, and
 * downloads whichever id store() returns.
 */
#include "shell/start/SharedTables.h"

#include "core/state/BuildersPrices.h"
#include "core/state/Persistence.h"
#include "core/state/PlayerLevelSystem.h"
#include "core/state/Rank.h"
#include "platform/core/Log.h"
#include "world/GoalManager.h"

namespace zq {

void SharedTables::download(int id, NetRequest::ProcessWebResultCallback callback, int version) {
    switch (id) {
    case 0:
        NetRequest::NetRequest_getExpToLevelTable(std::move(callback), version);
        break;
    case 1:
        NetRequest::NetRequest_getBuildersPriceTable(std::move(callback), version);
        break;
    case 2:
        NetRequest::NetRequest_getSkinsInfo(std::move(callback), version);
        break;
    case 3:
        NetRequest::NetRequest_getGoalTypes(std::move(callback), version);
        break;
    case 4:
        NetRequest::NetRequest_getShieldTypes(std::move(callback), version);
        break;
    case 5:
        NetRequest::ProcessNetResult_GetRanksTable(std::move(callback), version);
        break;
    default:
        // An unknown id sends no request, so the callback is dropped unheard.
        break;
    }
}

int SharedTables::store(int id, const std::string& text) {
    switch (id) {
    case 0:
        Persistence::SaveLevelSystemTable(text);
        // Comes after the save, so that the owner reads the new text.
        PlayerLevelSystem::ForceReinit();
        break;
    case 1:
        Persistence::SaveBuildersPriceTable(text);
        BuildersPrices::ForceReinit();
        // Judges the table just read again. The flag is set before the return, so a second short
        // reply passes: the ids run 1, 1, 2.
        if (!BuildersPrices::CoversEveryBuilder() && !builderPricesFetchedAgain_) {
            Log::warning("The builder price table ends early; fetching it again");
            builderPricesFetchedAgain_ = true;
            return id;
        }
        break;
    case 2:
        Persistence::SaveSkinsInfo(text);
        break;
    case 3:
        Persistence::SaveGoalTypes(text);
        GoalManager::ForceReinit();
        break;
    case 4:
        Persistence::SaveShieldTypes(text);
        break;
    case 5:
        // Tested before the save, so an empty reply does not overwrite the stored table.
        if (text.empty()) return unusable;
        Persistence::SaveRanksTable(text);
        RankUtils::ForceReinit();
        break;
    default:
        return unusable;
    }
    return id + 1;
}

} // namespace zq
