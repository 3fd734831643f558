/*
 * Drains a storage node while the program runs. Finishing the installation looks up the node's
 * storage properties and fixes a rate; each running step then passes them that rate times the step
 * time, and an emptied storage uninstalls the program together with its indicator.
 */
#include "programs/viruses/NetDiscreetVirus_DataLeech.h"

#include "devtools/SimpleAnim.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/behaviour/NetNodeSpecialFightProperties.h"
#include "network/model/NetNode.h"
#include "platform/scene/SceneObject.h"
#include "programs/NetProgramSettings.h"
#include "programs/viruses/ProgramVisuals.h"

namespace zq {

NetDiscreetVirus_DataLeech::~NetDiscreetVirus_DataLeech() = default;

void NetDiscreetVirus_DataLeech::InstallationFinished() {
    NetProgram::InstallationFinished();
    const auto& props = NetProgramSettings::dvirProps_DataLeech();
    specDownloadProps =
        dynamic_cast<NetNodeSpecialFightProperties_NodeWithDownloadableStorage*>(fc->specialProps.get());
    if (specDownloadProps) {
        // The level's entry is a percentage of the node's own speed: an entry of 50 on a node with
        // speed 10 gives 5 per second.
        const float boost = static_cast<float>(ProgramLevels::Entry(props.uploadBoost, level)) / 100.0f;
        downloadSpeedBasedOnNodeUpload = boost * static_cast<float>(specDownloadProps->GetDownloadSpeed());
        specDownloadProps->InstalledProgramsUpdated();
    } else {
        // Without downloadable storage there is nothing to drain, and the null pointer keeps
        // FUpdate from going further than its base step.
        downloadSpeedBasedOnNodeUpload = 0;
        SuspendOrDuplicate();
    }
    if (SceneObject* go =
            ProgramVisuals::Spawn(props.dataLeechIndicatorTemplate, ProgramVisuals::NodePosition(*associatedNode),
                                  ProgramVisuals::NodeRotation(*associatedNode), &associatedNode->object())) {
        go->setLocalPosition({0, 0, 0});
        if (auto* anim = go->getComponent<SimpleAnim>()) anim->ResetDefaultValuesToCurrent();
        indicator = go;
    }
}

void NetDiscreetVirus_DataLeech::FUpdate(float deltaTime) {
    StealthProgramOfType::FUpdate(deltaTime);
    // The base step above comes first, so visibility is reported in the Stealth phase even when
    // nothing is drained.
    if (state() != NetProgramState::Running || !specDownloadProps) return;
    specDownloadProps->DownloadData(downloadSpeedBasedOnNodeUpload * deltaTime);
    if (specDownloadProps->AllDataDownloaded()) Uninstall();
}

void NetDiscreetVirus_DataLeech::Uninstall() {
    NetProgram::Uninstall();
    ProgramVisuals::Destroy(indicator);
}

} // namespace zq
