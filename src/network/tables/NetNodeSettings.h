#pragma once
// The scene's node settings: the node template, the editor templates and one properties record per node type,
// whose columns come from the node-types table (in a replay fight, the archived table of the replay's version).
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "network/tables/NetNodeProperties.h"
#include "network/tables/NetNodeType.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"

namespace zq {

class NetNodeSettings : public Component {
public:
    class NetNodeProps_Core : public NetNodeProperties {
    public:
        NetNodeProps_Core();
        std::vector<int> totalNodes, capacityMoney, capacityBCoins, connectionsNeeded, databaseSize, uploadSpeed;
        Engine::Template downloadIndicator;
        bool MainPrerequisiteMetForLevel(int level) const override;

    protected:
        std::vector<std::vector<int>*> extraColumns() override;
    };
    class NetNodeProps_Connection : public NetNodeProperties {
    public:
        NetNodeProps_Connection();
        std::vector<int> reachArr;
        // Most hops a node may lie from its nearest Connection node; 0 before the table is read.
        int reach() const { return reachArr.empty() ? 0 : reachArr[0]; }

    protected:
        std::vector<std::vector<int>*> extraColumns() override { return {&reachArr}; }
    };
    // Server Farm and B-coin Mine.
    class NetNodeProps_Production : public NetNodeProperties {
    public:
        using NetNodeProperties::NetNodeProperties;
        std::vector<int> currencyProduction, capacity, productionPerHour, uploadSpeed;
        Engine::Template downloadIndicator;
        Engine::Template productionIndicator;
        Engine::Template currencyCollectedEffect;
        std::shared_ptr<Material> collectCurrencyDisplayMaterial;

    protected:
        std::vector<std::vector<int>*> extraColumns() override {
            return {&currencyProduction, &capacity, &productionPerHour, &uploadSpeed};
        }
    };
    class NetNodeProps_Farm : public NetNodeProps_Production {
    public:
        NetNodeProps_Farm();
    };
    class NetNodeProps_BitcoinMine : public NetNodeProps_Production {
    public:
        NetNodeProps_BitcoinMine();
    };
    // Database and B-coin Mixer.
    class NetNodeProps_Storage : public NetNodeProperties {
    public:
        using NetNodeProperties::NetNodeProperties;
        std::vector<int> currencyStorage, capacity, uploadSpeed;
        Engine::Template downloadIndicator;

    protected:
        std::vector<std::vector<int>*> extraColumns() override { return {&currencyStorage, &capacity, &uploadSpeed}; }
    };
    class NetNodeProps_Database : public NetNodeProps_Storage {
    public:
        NetNodeProps_Database();
    };
    class NetNodeProps_BitcoinMixer : public NetNodeProps_Storage {
    public:
        NetNodeProps_BitcoinMixer();
    };
    class NetNodeProps_Scanner : public NetNodeProperties {
    public:
        NetNodeProps_Scanner();
        std::vector<int> sensitivity; // percent

    protected:
        std::vector<std::vector<int>*> extraColumns() override { return {&sensitivity}; }
    };
    class NetNodeProps_Library : public NetNodeProperties {
    public:
        NetNodeProps_Library();
        std::vector<int> capacity;

    protected:
        std::vector<std::vector<int>*> extraColumns() override { return {&capacity}; }
    };
    // Offensive and defensive AI.
    class NetNodeProps_AIAttack : public NetNodeProperties {
    public:
        using NetNodeProperties::NetNodeProperties;
        std::vector<int> range; // hops

    protected:
        std::vector<std::vector<int>*> extraColumns() override { return {&range}; }
    };
    class NetNodeProps_AIOffensive : public NetNodeProps_AIAttack {
    public:
        NetNodeProps_AIOffensive()
            : NetNodeProps_AIAttack("AIOFFENSIVE") {}
    };
    class NetNodeProps_AIDefensive : public NetNodeProps_AIAttack {
    public:
        NetNodeProps_AIDefensive()
            : NetNodeProps_AIAttack("AIDEFENSIVE") {}
    };
    // Types that only name their texts.
#define ZQ_PLAIN_NODE_PROPS(Type, key)                                                                                 \
    class NetNodeProps_##Type : public NetNodeProperties {                                                             \
    public:                                                                                                            \
        NetNodeProps_##Type()                                                                                          \
            : NetNodeProperties(key) {}                                                                                \
    };
    ZQ_PLAIN_NODE_PROPS(CorporateNode, "CORPORATENODE")
    ZQ_PLAIN_NODE_PROPS(AdminNode, "ADMIN")
    ZQ_PLAIN_NODE_PROPS(SecurityUnit1, "SENTRY")
    ZQ_PLAIN_NODE_PROPS(SecurityUnit2, "BLACKICE")
    ZQ_PLAIN_NODE_PROPS(SecurityUnit3, "GUARDIAN")
    ZQ_PLAIN_NODE_PROPS(SecurityUnit4, "TURRET")
    ZQ_PLAIN_NODE_PROPS(Jammer, "JAMMER")
    ZQ_PLAIN_NODE_PROPS(PowerSystem, "POWERSYSTEM")
    ZQ_PLAIN_NODE_PROPS(CodeGate, "CODEGATE")
    ZQ_PLAIN_NODE_PROPS(Compiler, "COMPILER")
    ZQ_PLAIN_NODE_PROPS(Evolver, "EVOLVER")
    ZQ_PLAIN_NODE_PROPS(QuantumNode, "QUANTUMNODE")
#undef ZQ_PLAIN_NODE_PROPS
    class NetNodeProps_Firewall : public NetNodeProperties {
    public:
        NetNodeProps_Firewall()
            : NetNodeProperties("FIREWALL") {}
        // Nothing fills or reads it; the type's record takes the common columns only.
        std::vector<int> fwHealth;
    };
    class NetNodeProps_AIStealth : public NetNodeProperties {
    public:
        NetNodeProps_AIStealth();
        std::vector<int> range, sensitivity;
        std::vector<int> nodeSwitchDelay, scanningNodeDuration; // tenths of a second

    protected:
        std::vector<std::vector<int>*> extraColumns() override {
            return {&range, &sensitivity, &nodeSwitchDelay, &scanningNodeDuration};
        }
    };

    NetNodeSettings();
    ~NetNodeSettings() override;

    // The node object template; the scene sets it (the default makes a bare node).
    Engine::Template netNodePrefab_Inspector;
    // The sprite atlas of the node icons, by name.
    std::string nodesAtlas_Inspector;
    // The parent of the world-anchored indicators.
    Ref<SceneObject> ui3DRoot_Inspector;
    glm::vec4 color_neutralMain_Inspector{0.729f, 0.729f, 0.729f, 1};
    glm::vec4 color_defenderMain_Inspector{0.843f, 0, 0, 1};
    glm::vec4 color_attackerMain_Inspector{0, 0.784f, 0.525f, 1};
    Engine::Template buildProgressIndicator_Inspector;
    // The records: the default one for any other type value, then one per type in value order. The constructor
    // makes each with its own class; the scene may edit their values.
    std::unique_ptr<NetNodeProperties> defaultNodeProps_Inspector;
    std::unique_ptr<NetNodeProps_Core> nodeProps_Core_Inspector;
    std::unique_ptr<NetNodeProps_Connection> nodeProps_Connection_Inspector;
    std::unique_ptr<NetNodeProps_CorporateNode> nodeProps_CorporateNode_Inspector;
    std::unique_ptr<NetNodeProps_AdminNode> nodeProps_AdminNode_Inspector;
    std::unique_ptr<NetNodeProps_Farm> nodeProps_Farm_Inspector;
    std::unique_ptr<NetNodeProps_Database> nodeProps_Database_Inspector;
    std::unique_ptr<NetNodeProps_BitcoinMine> nodeProps_BitcoinMine_Inspector;
    std::unique_ptr<NetNodeProps_BitcoinMixer> nodeProps_BitcoinMixer_Inspector;
    std::unique_ptr<NetNodeProps_SecurityUnit1> nodeProps_SecurityUnit1_Inspector;
    std::unique_ptr<NetNodeProps_SecurityUnit2> nodeProps_SecurityUnit2_Inspector;
    std::unique_ptr<NetNodeProps_SecurityUnit3> nodeProps_SecurityUnit3_Inspector;
    std::unique_ptr<NetNodeProps_Scanner> nodeProps_Scanner_Inspector;
    std::unique_ptr<NetNodeProps_Jammer> nodeProps_Jammer_Inspector;
    std::unique_ptr<NetNodeProps_PowerSystem> nodeProps_PowerSystem_Inspector;
    std::unique_ptr<NetNodeProps_CodeGate> nodeProps_CodeGate_Inspector;
    std::unique_ptr<NetNodeProps_Compiler> nodeProps_Compiler_Inspector;
    std::unique_ptr<NetNodeProps_Evolver> nodeProps_Evolver_Inspector;
    std::unique_ptr<NetNodeProps_Library> nodeProps_Library_Inspector;
    std::unique_ptr<NetNodeProps_QuantumNode> nodeProps_QuantumNode_Inspector;
    std::unique_ptr<NetNodeProps_SecurityUnit4> nodeProps_SecurityUnit4_Inspector;
    std::unique_ptr<NetNodeProps_Firewall> nodeProps_Firewall_Inspector;
    std::unique_ptr<NetNodeProps_AIOffensive> nodeProps_AIOffensive_Inspector;
    std::unique_ptr<NetNodeProps_AIDefensive> nodeProps_AIDefensive_Inspector;
    std::unique_ptr<NetNodeProps_AIStealth> nodeProps_AIStealth_Inspector;

    static NetNodeSettings& CheckInstance();
    static const Engine::Template& netNodePrefab();
    static const Engine::Template& buildProgressIndicator();
    static const std::string& nodesAtlas();
    static SceneObject* ui3DRoot();
    static glm::vec4 color_neutralMain();
    static glm::vec4 color_defenderMain();
    static glm::vec4 color_attackerMain();
    static NetNodeProperties& defaultNodeProps();
    // The record of a type; the default record for a value outside 0..23.
    static NetNodeProperties& nodeProps(NetNodeType type);
    static NetNodeProps_Core& nodeProps_Core();
    static NetNodeProps_Connection& nodeProps_Connection();
    static NetNodeProps_Farm& nodeProps_Farm();
    static NetNodeProps_BitcoinMine& nodeProps_BitcoinMine();
    static NetNodeProps_Database& nodeProps_Database();
    static NetNodeProps_BitcoinMixer& nodeProps_BitcoinMixer();
    static NetNodeProps_Scanner& nodeProps_Scanner();
    static NetNodeProps_Library& nodeProps_Library();
    static NetNodeProps_AIOffensive& nodeProps_AIOffensive();
    static NetNodeProps_AIDefensive& nodeProps_AIDefensive();
    static NetNodeProps_AIStealth& nodeProps_AIStealth();
    static NetNodeProps_CorporateNode& nodeProps_CorporateNode();
    static NetNodeProps_AdminNode& nodeProps_AdminNode();
    static NetNodeProps_SecurityUnit1& nodeProps_SecurityUnit1();
    static NetNodeProps_SecurityUnit2& nodeProps_SecurityUnit2();
    static NetNodeProps_SecurityUnit3& nodeProps_SecurityUnit3();
    static NetNodeProps_SecurityUnit4& nodeProps_SecurityUnit4();
    static NetNodeProps_Jammer& nodeProps_Jammer();
    static NetNodeProps_PowerSystem& nodeProps_PowerSystem();
    static NetNodeProps_CodeGate& nodeProps_CodeGate();
    static NetNodeProps_Compiler& nodeProps_Compiler();
    static NetNodeProps_Evolver& nodeProps_Evolver();
    static NetNodeProps_QuantumNode& nodeProps_QuantumNode();
    static NetNodeProps_Firewall& nodeProps_Firewall();

    // Reads the table into the records once. start() does it before the first frame; the record accessors do it
    // when a record is needed sooner, so a record is never used before its table.
    void ReadTable();
    bool tableRead() const { return tableRead_; }

protected:
    void onCreate() override;
    void start() override;

private:
    // The records above by type value.
    std::array<NetNodeProperties*, kNetNodeTypesWithRecords> records_{};
    bool tableRead_ = false;
};

} // namespace zq
