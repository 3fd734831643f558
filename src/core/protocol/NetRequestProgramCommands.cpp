// The builders of program evolution and of the compile queue.
#include <fmt/format.h>

#include "core/protocol/NetRequest.h"
#include "programs/NetProgramType.h"
#include "programs/PlayersProgramRecord.h"

namespace zq {

using M = NetRequest::TimeoutMode;

// Writes each pair as "id,count;" in list order, with the closing semicolon kept: type ids 3 and 7
// with counts 5 and 1 give "3,5;7,1;". A type listed twice is written twice, and an empty list
// gives an empty text, so that "data=" has no value.
std::string NetRequest::ProgramCountsList(const std::vector<Tuple<NetProgramType, int>>& list) {
    std::string out;
    for (const auto& entry : list)
        out += fmt::format("{},{};", NetProgramTypeUtils::GetNetProgramTypeId(entry.item1), entry.item2);
    return out;
}

void NetRequest::NetRequest_evolveProgram(int programId, int playerId,
                                          std::shared_ptr<PlayersProgramRecord> newProgRecord,
                                          ProcessWebResultCallback callback) {
    // Only the two ids travel. The record is moved on to Send as the context of the reply, and
    // this method does not read it, so a null one changes nothing in the query.
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?create_program=1&id_player={}&id_program={}", playerId, programId),
         std::move(callback), std::move(newProgRecord));
}
void NetRequest::NetRequest_evolveProgramInstant(int programId, int playerId,
                                                 std::shared_ptr<PlayersProgramRecord> newProgRecord,
                                                 ProcessWebResultCallback callback) {
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?program_create_and_finish=1&id_player={}&id_program={}", playerId, programId),
         std::move(callback), std::move(newProgRecord));
}
void NetRequest::NetRequest_finishEvolvingProgram(std::shared_ptr<PlayersProgramRecord> programRecord,
                                                  ProcessWebResultCallback callback) {
    // Read on its own line because the pointer is moved in the call below, and the order in which
    // arguments are evaluated is not fixed. A null record sends id -1.
    int id = programRecord ? programRecord->serverId : -1;
    Send(M::Timeout_DEFAULT_NOREPEAT, fmt::format("?finish_program=1&id={}", id), std::move(callback),
         std::move(programRecord));
}
void NetRequest::NetRequest_synchCompilation(const std::vector<Tuple<NetProgramType, int>>& compList, int playerId,
                                             int seqId, ProcessWebResultCallback callback, int synchId) {
    // Two numbers with different paths: seqId goes to the server as "seq", while synchId stays out
    // of the query and is handed to Send as context.
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?queue_sync_new=1&id_player={}&data={}&seq={}", playerId, ProgramCountsList(compList), seqId),
         std::move(callback), synchId);
}
void NetRequest::NetRequest_synchAndFinishCompilation(const std::vector<Tuple<NetProgramType, int>>& compList,
                                                      int playerId, ProcessWebResultCallback callback, int synchId) {
    // The same list format as the plain synchronisation, but without a "seq" parameter; synchId
    // again goes only to Send.
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?queue_sync_and_finish_new=1&id_player={}&data={}", playerId, ProgramCountsList(compList)),
         std::move(callback), synchId);
}
void NetRequest::NetRequest_EditCompiledProgramsNumbers(
    int playerId, const std::vector<Tuple<NetProgramType, int>>& editedCompiledProgramsCounts,
    ProcessWebResultCallback callback) {
    // The command name stands without "=1" here, and Send gets no context argument after the
    // callback.
    Send(M::Timeout_DEFAULT_NOREPEAT,
         fmt::format("?program_delete&id_player={}&data={}", playerId, ProgramCountsList(editedCompiledProgramsCounts)),
         std::move(callback));
}

} // namespace zq
