#pragma once
// Components of a node's model that the node's look sets up when it places the model; the AI nodes' one puts
// the AI's avatar on the node and keeps a lamp that tells whether the AI is ready to fight.
#include <memory>

#include "network/tables/NetNodeType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "programs/NetProgramType.h"

namespace zq {

class Drawable;
class Material;
class NetNode;
class PlayersProgramRecord;

class NetNodeAdditionalVisuals : public Component {
public:
    virtual void Init(NetNode* associatedNode) = 0;
};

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
    Routine poll();
};

// The AI program of an AI node type (the same number).
NetProgramType AiProgramTypeOf(NetNodeType nodeType);

} // namespace zq
