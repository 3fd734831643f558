#include "services/AdManager.h"

namespace zq {

// This build has no ad network to initialise or to load ads from.
void AdManager::Init() {}
bool AdManager::AdReady() {
    return false;
}

} // namespace zq
