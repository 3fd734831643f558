#pragma once
// The waiting indicator: shown while a request runs. Showing and hiding switch its direct children; its own
// object stays as it is.
#include "platform/scene/Component.h"

namespace zq {

class ProcessingIndicator : public Component {
public:
    void ShowIndicator() { setChildrenActive(true); }
    void HideIndicator() { setChildrenActive(false); }

private:
    void setChildrenActive(bool active);
};

} // namespace zq
