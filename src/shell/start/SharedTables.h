#pragma once
// The six tables that share one version in the settings reply, as both start scenes fetch them: one at a time, in
// this order, each stored and its owner read again. The shared version is stored only after the last of them, so
// that a chain that fails part way leaves the rest to the next start instead of stale under a current version.
#include <string>

#include "core/protocol/NetRequest.h"

namespace zq {

class SharedTables {
public:
    static constexpr int count = 6;
    // What store() gives for a reply that cannot be used: the chain ends as after a failed download.
    static constexpr int unusable = -1;

    // Asks for the id-th table (0 to count - 1); the reply comes with the version as its misc.
    static void download(int id, NetRequest::ProcessWebResultCallback callback, int version);

    // Stores the reply to the id-th table and reads its owner again. Gives the id to fetch next: id + 1 (count
    // after the last), id again for a builder price table that ends early (once per chain owner, then it is taken
    // as it is), or `unusable` for an empty ranks table, which is not stored: the next start would find it empty
    // and fetch all six again, for ever.
    int store(int id, const std::string& text);

private:
    bool builderPricesFetchedAgain_ = false;
};

} // namespace zq
