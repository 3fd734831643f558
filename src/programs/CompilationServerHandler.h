#pragma once
// Keeps the compile queue in step with the server.
namespace zq {

class CompilationServerHandler {
public:
    // Starts the numbering of queue synchronisations again; a new session begins with the next one.
    static void ResetQueueSynchSeqId() { queueSynchSeqId = 0; }
    static inline int queueSynchSeqId = 0;
};

} // namespace zq
