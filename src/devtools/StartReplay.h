#pragma once
// The replay entry scene: the developer types a fight id and the replay's versions (replay, node table, program
// table); the scene checks that this client can play them, fetches the replay once to see that it exists, and
// hands it to the fight scene. Both inputs are kept for the next run.
#include <string>
#include <vector>

#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetRequestException;
class Ngui_Universal_DelegateButton;
class TextInput;

class StartReplay : public Component {
public:
    static constexpr const char* kFightIdKey = "StartReplayScene_FightId";
    static constexpr const char* kReplayVersionKey = "StartReplayScene_ReplayVersion";
    // A reply shorter than this holds no replay.
    static constexpr size_t kShortestReplay = 30;

    Ref<TextInput> fightId, replayVersion;
    Ref<Ngui_Universal_DelegateButton> okButton;
    bool forcePlayUnsupportedReplays = true;

    // The three versions of a version text, and the problems that make it unplayable here (", "-prefixed each,
    // in the order of the checks); empty problems: playable.
    struct VersionCheckResult {
        Triplet<int, int, int> versions;
        std::string problems;
    };
    static VersionCheckResult CheckVersions(const std::string& versionText);

    void OnOk();

protected:
    void start() override;

private:
    void ProcessNetResult_GetReplay(const std::string& res, const NetRequestException* exc,
                                    Triplet<int, int, int> versions, int id);
};

} // namespace zq
