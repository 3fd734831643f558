#include "programs/NetProgramFactory.h"

namespace zq {

std::shared_ptr<NetProgram> NetProgramFactory::InstantiateProgram(NetProgramType programType, int level) {
    std::shared_ptr<NetProgram> program;
    switch (programType) {
    // Each program class joins here as it is written; until then its type makes nothing and nodes install none.
    default:
        break;
    }
    if (program) program->SetLevel(level);
    return program;
}

std::shared_ptr<NetProgram> NetProgramFactory::InstantiateProgram(const NetProgram& program) {
    return InstantiateProgram(program.GetProgramType(), program.level);
}

} // namespace zq
