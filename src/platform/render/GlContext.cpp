#include "platform/render/GlContext.h"

namespace zq {
namespace {
bool isCurrent = false;
}
bool GlContext::current() {
    return isCurrent;
}
void GlContext::setCurrent(bool current) {
    isCurrent = current;
}
} // namespace zq
