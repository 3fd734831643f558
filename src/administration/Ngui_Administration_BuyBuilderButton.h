#pragma once
// The head-up button that buys the next builder for credits, up to the builder price table's length.
#include <any>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetRequestException;
class SceneObject;

class Ngui_Administration_BuyBuilderButton : public Component {
public:
    // Copied under the new builder's place when one is added.
    Engine::Template newBuilderEffect;
    // One place per builder slot; index = builder number - 1.
    std::vector<Ref<SceneObject>> whereToPlaceEffect;
    // A purchase awaits its reply.
    bool processing = false;

    void Refresh();
    void OnClick();
    void BuyNewBuilder();
    void ProcessNetResult_BuyNewBuilder(const std::string& res, const NetRequestException* exc, const std::any& misc);
    void NumBuildersAltered();
};

} // namespace zq
