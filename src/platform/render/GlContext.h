#pragma once
// Whether a GL context is current; GL objects are created and freed only while one is. Each new context has a
// new generation: GL names made in an earlier one are gone and must be made again.
#include <cstdint>

namespace zq::GlContext {
bool current();
void setCurrent(bool current);
uint64_t generation();
} // namespace zq::GlContext
