#include "shell/start/Globals.h"

#include <stdexcept>

#include "platform/scene/Engine.h"

namespace zq {

Globals* Globals::instance() {
    // A Globals left from an unloaded scene reads as gone, so the search finds the current scene's.
    if (!instance_internal) instance_internal = Ref<Globals>(Engine::findObjectOfType<Globals>(true));
    return instance_internal.get();
}

void Globals::setInstance(Globals* globals) {
    instance_internal = Ref<Globals>(globals);
}

Globals& Globals::get() {
    Globals* g = instance();
    if (!g) throw std::logic_error("the scene has no Globals");
    return *g;
}

} // namespace zq
