#include "shell/start/Globals.h"

#include <stdexcept>

#include "platform/scene/Engine.h"

namespace zq {

namespace {
Ref<Globals> current;
} // namespace

Globals* Globals::instance() {
    // A Globals left from an unloaded scene reads as gone, so the search finds the current scene's.
    if (!current) current = Ref<Globals>(Engine::findObjectOfType<Globals>(true));
    return current.get();
}

void Globals::setInstance(Globals* globals) {
    current = Ref<Globals>(globals);
}

Globals& Globals::get() {
    Globals* g = instance();
    if (!g) throw std::logic_error("the scene has no Globals");
    return *g;
}

} // namespace zq
