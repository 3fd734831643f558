/*
 * Holds one current flag and one generation counter for the whole program.
 */
#include "platform/render/GlContext.h"

namespace zq {
namespace {
bool isCurrent = false;
uint64_t contextGeneration = 0;
} // namespace
bool GlContext::current() {
    return isCurrent;
}
void GlContext::setCurrent(bool current) {
    // Only a change from false to true counts; repeating true keeps the generation.
    if (current && !isCurrent) ++contextGeneration;
    isCurrent = current;
}
uint64_t GlContext::generation() {
    return contextGeneration;
}
} // namespace zq
