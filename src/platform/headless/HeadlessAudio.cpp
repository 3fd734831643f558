// A build without back ends has no sound device: the game plays through the silent back end.
#include "platform/audio/AudioBackend.h"

namespace zq {

std::unique_ptr<AudioBackend> AudioBackend::openDevice() {
    return nullptr;
}

std::unique_ptr<AudioBackend> AudioBackend::openLoopback(int) {
    return nullptr;
}

} // namespace zq
