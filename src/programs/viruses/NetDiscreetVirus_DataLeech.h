#pragma once
// The discreet virus: on a node with downloadable storage it makes the node upload to the attacker before the
// node is taken, and adds a share of its own; it leaves when the storage is empty. It reports stealth activity
// like the stealth viruses.
#include "platform/scene/Ref.h"
#include "programs/viruses/NetStealthVirus.h"

namespace zq {

class NetNodeSpecialFightProperties_NodeWithDownloadableStorage;
class SceneObject;

class NetDiscreetVirus_DataLeech : public StealthProgramOfType<NetDiscreetVirus> {
public:
    NetDiscreetVirus_DataLeech()
        : StealthProgramOfType(NetProgramType::DVir_DataLeech) {}
    ~NetDiscreetVirus_DataLeech() override;

    // What the leech itself takes per second; fixed when its installation finishes.
    float downloadSpeedBasedOnNodeUpload = 0;
    Ref<SceneObject> indicator;
    NetNodeSpecialFightProperties_NodeWithDownloadableStorage* specDownloadProps = nullptr;

    void FUpdate(float deltaTime) override;
    void InstallationFinished() override;
    void Uninstall() override;
    float GetStealthVisibilityPerSecond() override { return VisibilityEntry(); }
};

} // namespace zq
