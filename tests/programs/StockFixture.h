#pragma once
// An administration scene with a program table, a Compiler and a Library, and an empty program stock.
#include <string>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/ReplayRecorder.h"
#include "network/behaviour/FightAffiliation.h"
#include "network/behaviour/NetNodeFightController.h"
#include "network/model/NetNode.h"
#include "network/tables/NetNodeSettings.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "programs/CompilationServerHandler.h"
#include "programs/NetProgramManager.h"
#include "programs/ProgramTables.h"
#include "support/CoreFixture.h"

namespace zq::test {

class StockFixture : public CoreFixture {
protected:
    static constexpr int shurikenId = 4;
    static constexpr int wormsId = 5;
    static constexpr int blasterId = 6;
    static constexpr int compilePrice = 20;
    static constexpr float compileTime = 60;

    void SetUp() override {
        CoreFixture::SetUp();
        LevelColumns c;
        c.compilePrice = compilePrice;
        c.compileTime = static_cast<int>(compileTime);
        c.size = 1;
        c.evolveTime = 600;
        Persistence::SaveProgramTypes(3, ProgramTable({}, {LevelRecord(shurikenId, 1, c), LevelRecord(shurikenId, 2, c),
                                                           LevelRecord(wormsId, 1, c), LevelRecord(blasterId, 1, c),
                                                           LevelRecord(blasterId, 2, c), LevelRecord(22, 1, c)}));
        Persistence::SaveNodeTypes(3, "@");
        enterScene(SceneType::Administration);
        NetNodeSettings::nodeProps_Library().capacity = {10};
        compiler = &AddNode(NetNodeType::Compiler, 2);
        AddNode(NetNodeType::Library, 1);
        PlayerInfo::currencyMax_bitcoins = 100000;
        PlayerInfo::setCurrency_bitcoins(1000);
        CompilationServerHandler::synched = true;
        CompilationServerHandler::suppressQueueSynchs = false;
        CompilationServerHandler::lastSynchData.clear();
        NetProgramManager::ClearProgramRecords();
        step(0.01); // the stock's clock starts with its first frame
    }

    // Runs the fight's clock on from where it stands to the frame.
    static void ClockTo(int frame) {
        while (ReplayRecorder::actFrame() < frame)
            ReplayRecorder::FUpdate(ReplayRecorder::fixedStep);
    }
    // A node ready for programs and packets, on a side, without the node tables a fight would read.
    NetNode& FightNode(FightAffiliation side) {
        NetNode& n = AddNode(NetNodeType::Farm, 1);
        n.fightCtrl->associatedNode = &n;
        n.fightCtrl->affiliation = side;
        n.fightCtrl->numberOfSlots = 4;
        n.fightCtrl->maxFirewall = n.fightCtrl->actFirewall = 100;
        return n;
    }

    NetNode& AddNode(NetNodeType type, int level) {
        auto& node = Engine::createObject("node").addComponent<NetNode>();
        node.setNodeType(type);
        node.setLevel(level);
        return node;
    }

    // Owns Shuriken and Worms at level 1 with no copies.
    void OwnTwoTypes() {
        std::string a = "1,0,4,1,0,0", b = "2,0,5,1,0,0";
        NetProgramManager::AddProgramRecord(NetProgramType::Vir_Shuriken, &a);
        NetProgramManager::AddProgramRecord(NetProgramType::Vir_Worms, &b);
    }
    void Compile(NetProgramType type, int copies) {
        for (int i = 0; i < copies; ++i)
            NetProgramManager::CompileProgram(type);
    }
    int Compiled(NetProgramType type) { return NetProgramManager::GetProgramRecord(type)->numberCompiled(); }
    int Queued(NetProgramType type) { return NetProgramManager::GetProgramRecord(type)->numberToCompile(); }
    // The remaining seconds of every task, by thread.
    std::vector<float> TaskTimes() {
        std::vector<float> out;
        for (const auto& task : NetProgramManager::GetActiveCompilationTasks())
            out.push_back(task->item2);
        return out;
    }

    NetNode* compiler = nullptr;
};

} // namespace zq::test
