#pragma once
// The only way programs are made. A new program is Uninited, on no node, with install counter -1; the factory
// never installs it.
#include <memory>

#include "programs/NetProgram.h"

namespace zq {

namespace NetProgramFactory {
// A program of the type's class at the level; none for Empty and values outside the table.
std::shared_ptr<NetProgram> InstantiateProgram(NetProgramType programType, int level);
// A new program of the same type and level; nothing else is copied.
std::shared_ptr<NetProgram> InstantiateProgram(const NetProgram& program);
} // namespace NetProgramFactory

} // namespace zq
