#include "devtools/TrailerRecorderControls.h"

namespace zq {

TrailerRecorderControls::TrailerMode TrailerRecorderControls::trailerMode_() {
    auto* controls = Engine::findObjectOfType<TrailerRecorderControls>();
    return controls ? controls->trailerMode : TrailerMode::Record;
}

} // namespace zq
