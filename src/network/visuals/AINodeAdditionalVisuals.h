#pragma once
// On the models of the AI nodes: puts the AI's avatar on the node where the fight's AI program brings none, and
// keeps a lamp that tells whether the AI is ready to fight (its program record in administration scenes, the
// build in fights).
#include <memory>
#include <string>
#include <vector>

#include "network/visuals/NetNodeAdditionalVisuals.h"
#include "platform/scene/Ref.h"

namespace zq {

class Drawable;
class Material;
class PlayersProgramRecord;

class AINodeAdditionalVisuals : public NetNodeAdditionalVisuals {
public:
    static constexpr float kRefreshPeriod = 0.5f; // seconds

    Ref<Drawable> aiReadyIndicatorRenderer;
    int aiReadyIndicatorMatId = 1;
    std::shared_ptr<Material> aiFightReadyMaterial;
    std::shared_ptr<Material> aiNotFightReadyMaterial;
    NetNode* associatedNode = nullptr;
    bool aiFightReady = true; // the model's own lamp counts as ready
    std::shared_ptr<PlayersProgramRecord> ppr;

    void Init(NetNode* associatedNode) override;
    void RefreshAiReadyIndicator();

protected:
    void start() override;

private:
    void setLamp(bool ready);
    void placeAvatar(NetNode& node);
    Routine poll();
};

} // namespace zq
