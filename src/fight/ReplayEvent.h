#pragma once
// One recorded player action of a fight, stamped with the frame in which it took effect. The text of an event is
// one letter and decimal integers: "s" frame "," node, "d" frame, "i" frame "," node "," program type id,
// "u" frame "," node "," slot, "e" frame. Node ids are server ids, never places in the node list.
#include <memory>
#include <string>
#include <string_view>

namespace zq {

enum class ReplayEventType : int32_t {
    NodeSelected = 0,
    NodeDeselected = 1,
    ProgramInstalled = 2,
    ProgramUninstalled = 3,
    Ended = 4,
};

class ReplayEvent {
public:
    int frame = 0;

    explicit ReplayEvent(int frame)
        : frame(frame) {}
    virtual ~ReplayEvent() = default;

    virtual std::string ToString() const = 0;
    // Applies the event during playback.
    virtual void Execute() = 0;
    virtual ReplayEventType GetEventType() const = 0;

    // None for a text whose letter is unknown or whose numbers do not read as the letter needs them.
    static std::unique_ptr<ReplayEvent> CreateFromString(std::string_view text);
};

class RE_NodeSelected : public ReplayEvent {
public:
    int nodeId = 0;
    RE_NodeSelected(int frame, int nodeId)
        : ReplayEvent(frame)
        , nodeId(nodeId) {}
    std::string ToString() const override;
    void Execute() override;
    ReplayEventType GetEventType() const override { return ReplayEventType::NodeSelected; }
};

class RE_NodeDeselected : public ReplayEvent {
public:
    using ReplayEvent::ReplayEvent;
    std::string ToString() const override;
    void Execute() override;
    ReplayEventType GetEventType() const override { return ReplayEventType::NodeDeselected; }
};

class RE_ProgramInstalled : public ReplayEvent {
public:
    int nodeId = 0;
    int programId = 0;
    RE_ProgramInstalled(int frame, int nodeId, int programId)
        : ReplayEvent(frame)
        , nodeId(nodeId)
        , programId(programId) {}
    std::string ToString() const override;
    void Execute() override;
    ReplayEventType GetEventType() const override { return ReplayEventType::ProgramInstalled; }
};

class RE_ProgramUninstalled : public ReplayEvent {
public:
    int nodeId = 0;
    // Place of the program in the node's full installed list at that frame.
    int slotId = 0;
    RE_ProgramUninstalled(int frame, int nodeId, int slotId)
        : ReplayEvent(frame)
        , nodeId(nodeId)
        , slotId(slotId) {}
    std::string ToString() const override;
    void Execute() override;
    ReplayEventType GetEventType() const override { return ReplayEventType::ProgramUninstalled; }
};

class RE_Ended : public ReplayEvent {
public:
    using ReplayEvent::ReplayEvent;
    std::string ToString() const override;
    void Execute() override;
    ReplayEventType GetEventType() const override { return ReplayEventType::Ended; }
};

} // namespace zq
