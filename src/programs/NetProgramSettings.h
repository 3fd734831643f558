#pragma once
// The program-types table of the server, read into one properties object per program type, together with each
// type's fixed attributes and the pictures and sounds the scene gives it. Per-level columns are int arrays
// indexed level - 1; a column whose name ends in _I holds tenths of a second.
//
// Pictures are named by the object pool that makes them (a scene registers each template under its pool name);
// sounds by their name in the audio manager. An empty name means none.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "programs/NetProgramType.h"

namespace zq {

class NetNode;

class NetProgramProperties {
public:
    explicit NetProgramProperties(NetProgramType type);
    virtual ~NetProgramProperties() = default;

    NetProgramType programType;
    NetProgramCategory programCategory;
    std::string spriteName;
    std::string installationFinishedSound;
    std::string uninstallationSound;
    int programPriority = 1;
    int inInventoryPosition = 1;
    std::vector<int> evolvePrice;
    std::vector<int> exp;
    std::vector<int> compilePrice;
    std::vector<int> compileTime;
    std::vector<int> size;
    std::vector<int> installTime_I;
    std::vector<int> evolveTime;
    std::vector<int> shotDelay_I;
    std::vector<int> strength;
    std::vector<int> packetTravelTime_I;
    std::vector<int> evolverLevelPrerequisites;
    std::vector<int> requiredPrograms;

    // Terms of the name and the long description; "" for types without a text key.
    const std::string& nameTextIdentifier() const { return nameTextIdentifier_; }
    const std::string& longDescriptionTextIdentifier() const { return longDescriptionTextIdentifier_; }
    std::string name() const;
    std::string longDescription() const;

    // One level record of the table's second section, already parsed into integers (at least 18 of them).
    virtual void AddLevelInfo(const std::vector<int>& info);
    virtual bool PrerequisitesMetForLevel(int level);
    virtual bool EvolverLevelPrerequisiteMetForLevel(int level);
    virtual bool HierarchicalDependenciesSatisfiedForLevel(int level);

    void AddEvolverPrerequisiteInfo(int programLevel, int neededEvolverLevel);
    // Server ids separated by the character 1; an empty text gives an empty list. False (and nothing changes)
    // when a piece is not a number.
    bool AddRequiredPrograms(const std::string& reqProgramsStr);
    // Whether the attacker may install this type on the node now (the program inventory's test).
    bool CanBeInstalledOn_InFight(NetNode* node) const;
    // Number of levels the table holds for the type.
    int levelCount() const { return static_cast<int>(evolvePrice.size()); }

protected:
    // Fills the columns with one record: the ten base columns, then `extra` in order from record field 13.
    void AddLevelInfo(const std::vector<int>& info, const std::vector<std::vector<int>*>& extra);

private:
    std::string nameTextIdentifier_;
    std::string longDescriptionTextIdentifier_;
};

class NetProgramSettings : public Component {
public:
    class NetVirProps_Shuriken : public NetProgramProperties {
    public:
        NetVirProps_Shuriken()
            : NetProgramProperties(NetProgramType::Vir_Shuriken) {}
        std::string packetTemplate;
        std::string fireSound;
    };
    class NetVirProps_Worms : public NetProgramProperties {
    public:
        NetVirProps_Worms()
            : NetProgramProperties(NetProgramType::Vir_Worms) {}
        std::string movingRepresentationTemplate;
        std::string packetTemplate;
        std::string runningSound;
        std::vector<int> duplicationTime_I;
        std::vector<int> moveTime_I;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetVirProps_Blaster : public NetProgramProperties {
    public:
        NetVirProps_Blaster()
            : NetProgramProperties(NetProgramType::Vir_Blaster) {}
        std::string packetTemplate;
        std::vector<int> stunDuration_I;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetVirProps_IceWall : public NetProgramProperties {
    public:
        NetVirProps_IceWall()
            : NetProgramProperties(NetProgramType::Vir_IceWall) {}
        std::string netVirus04IndicatorTemplate;
    };
    class NetVirProps_Protector : public NetProgramProperties {
    public:
        NetVirProps_Protector()
            : NetProgramProperties(NetProgramType::Vir_Protector) {}
        std::string netVirus06IndicatorTemplate;
        std::vector<int> regenSpeedPerc;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetVirProps_IonCannon : public NetProgramProperties {
    public:
        NetVirProps_IonCannon()
            : NetProgramProperties(NetProgramType::Vir_IonCannon) {}
        std::string indicatorTemplate;
        std::string runningSound;
    };
    class NetVirProps_BatteringRam : public NetProgramProperties {
    public:
        NetVirProps_BatteringRam()
            : NetProgramProperties(NetProgramType::Vir_BatteringRam) {}
        std::string packetTemplate;
    };
    class NetVirProps_Shock : public NetProgramProperties {
    public:
        NetVirProps_Shock()
            : NetProgramProperties(NetProgramType::Vir_Shock) {}
        std::string packetTemplate;
        std::vector<int> stunDuration_I;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetVirProps_Maniac : public NetProgramProperties {
    public:
        NetVirProps_Maniac()
            : NetProgramProperties(NetProgramType::Vir_Maniac) {}
        std::string packetTemplate;
    };
    class NetVirProps_Kraken : public NetProgramProperties {
    public:
        NetVirProps_Kraken()
            : NetProgramProperties(NetProgramType::Vir_Kraken) {}
        std::string movingRepresentationTemplate;
        std::string expansionPacketTemplate;
        std::string indicatorTemplate;
        std::string runningSound;
        std::vector<int> duplicationTime_I;
        std::vector<int> moveTime_I;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetSecProps_Sentry : public NetProgramProperties {
    public:
        NetSecProps_Sentry()
            : NetProgramProperties(NetProgramType::Sec_Sentry) {}
        std::string movingRepresentationTemplate;
        std::string packetTemplate;
        std::vector<int> suBufferDamage;
        std::vector<int> moveTime_I;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetSecProps_BlackIce : public NetProgramProperties {
    public:
        NetSecProps_BlackIce()
            : NetProgramProperties(NetProgramType::Sec_BlackIce) {}
        std::string packetTemplate;
        std::string chargingSound;
        float chargingSoundOffset = 1.5f;
    };
    class NetSecProps_Guardian : public NetProgramProperties {
    public:
        NetSecProps_Guardian()
            : NetProgramProperties(NetProgramType::Sec_Guardian) {}
        std::vector<int> iceInstallTime_I;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    // Gets no table record of its own: its program reads the Guardian's columns.
    class NetSecProps_GuardianIce : public NetProgramProperties {
    public:
        NetSecProps_GuardianIce()
            : NetProgramProperties(NetProgramType::Sec_GuardianIce) {}
        std::string movingRepresentationTemplate;
        std::string netSecurity04IndicatorTemplate;
    };
    class NetSecProps_Turret : public NetProgramProperties {
    public:
        NetSecProps_Turret()
            : NetProgramProperties(NetProgramType::Sec_Turret) {}
        std::string indicatorTemplate;
        std::string runningSound;
    };
    class NetSecProps_CodeGate : public NetProgramProperties {
    public:
        NetSecProps_CodeGate()
            : NetProgramProperties(NetProgramType::Sec_CodeGate) {}
        std::string netSecurity06IndicatorTemplate;
        std::string uninstallEffect;
        std::vector<int> filterPercent;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    // Shared by the three stealth viruses, which differ only in their type.
    class NetSVirProps : public NetProgramProperties {
    public:
        using NetProgramProperties::NetProgramProperties;
        std::vector<int> visibility;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetSVirProps_Access : public NetSVirProps {
    public:
        NetSVirProps_Access()
            : NetSVirProps(NetProgramType::SVir_Access) {}
    };
    class NetSVirProps_Portal : public NetSVirProps {
    public:
        NetSVirProps_Portal()
            : NetSVirProps(NetProgramType::SVir_Portal) {}
    };
    class NetSVirProps_Wraith : public NetSVirProps {
    public:
        NetSVirProps_Wraith()
            : NetSVirProps(NetProgramType::SVir_Wraith) {}
    };
    class NetDVirProps_DataLeech : public NetProgramProperties {
    public:
        NetDVirProps_DataLeech()
            : NetProgramProperties(NetProgramType::DVir_DataLeech) {}
        std::string dataLeechIndicatorTemplate;
        std::vector<int> visibility;
        std::vector<int> uploadBoost;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    // The columns and pictures the three AI types share.
    class NetAIProps : public NetProgramProperties {
    public:
        using NetProgramProperties::NetProgramProperties;
        std::vector<std::string> aiAvatarTemplate; // by level - 1
        std::string onInstalledEffect;
        std::string onDeathEffect;
        std::vector<int> attackersAiLifetime_I;
        std::vector<int> range;
        void AddLevelInfo(const std::vector<int>& info) override;
    };
    class NetAIProps_Offensive : public NetAIProps {
    public:
        NetAIProps_Offensive()
            : NetAIProps(NetProgramType::AI_Offensive) {}
        std::string packetTemplate;
    };
    class NetAIProps_Defensive : public NetAIProps {
    public:
        NetAIProps_Defensive()
            : NetAIProps(NetProgramType::AI_Defensive) {}
        std::string indicatorTemplate_attacker;
        std::string indicatorTemplate_defender;
    };
    class NetAIProps_Stealth : public NetAIProps {
    public:
        NetAIProps_Stealth()
            : NetAIProps(NetProgramType::AI_Stealth) {}
        std::string indicatorTemplate_attacker;
        std::string indicatorTemplate_defender;
        std::string nodeWraithedSound;
        std::vector<int> visibility_install;
        std::vector<int> visibility_wraithing;
        void AddLevelInfo(const std::vector<int>& info) override;
    };

    static inline NetProgramSettings* instance = nullptr;

    // The sprite atlas of the program icons.
    std::string virusesAtlas_Inspector;
    NetVirProps_Shuriken virProps_Shuriken_Inspector;
    NetVirProps_Worms virProps_Worms_Inspector;
    NetVirProps_Blaster virProps_Blaster_Inspector;
    NetVirProps_IceWall virProps_IceWall_Inspector;
    NetVirProps_Protector virProps_Protector_Inspector;
    NetVirProps_IonCannon virProps_IonCannon_Inspector;
    NetVirProps_BatteringRam virProps_BatteringRam_Inspector;
    NetVirProps_Shock virProps_Shock_Inspector;
    NetVirProps_Maniac virProps_Maniac_Inspector;
    NetVirProps_Kraken virProps_Kraken_Inspector;
    NetSecProps_Sentry secProps_Sentry_Inspector;
    NetSecProps_BlackIce secProps_BlackIce_Inspector;
    NetSecProps_Guardian secProps_Guardian_Inspector;
    NetSecProps_GuardianIce secProps_GuardianIce_Inspector;
    NetSecProps_Turret secProps_Turret_Inspector;
    NetSecProps_CodeGate secProps_CodeGate_Inspector;
    NetSVirProps_Access svirProps_Access_Inspector;
    NetSVirProps_Portal svirProps_Portal_Inspector;
    NetSVirProps_Wraith svirProps_Wraith_Inspector;
    NetDVirProps_DataLeech dvirProps_DataLeech_Inspector;
    NetAIProps_Offensive aiProps_Offensive_Inspector;
    NetAIProps_Defensive aiProps_Defensive_Inspector;
    NetAIProps_Stealth aiProps_Stealth_Inspector;

    // Finds the scene's settings, or makes "Zzz_NetProgramSettings", which reads the table at once.
    static NetProgramSettings& CheckInstance();

    static const std::string& virusesAtlas() { return CheckInstance().virusesAtlas_Inspector; }
    static NetVirProps_Shuriken& virProps_Shuriken() { return CheckInstance().virProps_Shuriken_Inspector; }
    static NetVirProps_Worms& virProps_Worms() { return CheckInstance().virProps_Worms_Inspector; }
    static NetVirProps_Blaster& virProps_Blaster() { return CheckInstance().virProps_Blaster_Inspector; }
    static NetVirProps_IceWall& virProps_IceWall() { return CheckInstance().virProps_IceWall_Inspector; }
    static NetVirProps_Protector& virProps_Protector() { return CheckInstance().virProps_Protector_Inspector; }
    static NetVirProps_IonCannon& virProps_IonCannon() { return CheckInstance().virProps_IonCannon_Inspector; }
    static NetVirProps_BatteringRam& virProps_BatteringRam() { return CheckInstance().virProps_BatteringRam_Inspector; }
    static NetVirProps_Shock& virProps_Shock() { return CheckInstance().virProps_Shock_Inspector; }
    static NetVirProps_Maniac& virProps_Maniac() { return CheckInstance().virProps_Maniac_Inspector; }
    static NetVirProps_Kraken& virProps_Kraken() { return CheckInstance().virProps_Kraken_Inspector; }
    static NetSecProps_Sentry& secProps_Sentry() { return CheckInstance().secProps_Sentry_Inspector; }
    static NetSecProps_BlackIce& secProps_BlackIce() { return CheckInstance().secProps_BlackIce_Inspector; }
    static NetSecProps_Guardian& secProps_Guardian() { return CheckInstance().secProps_Guardian_Inspector; }
    static NetSecProps_GuardianIce& secProps_GuardianIce() { return CheckInstance().secProps_GuardianIce_Inspector; }
    static NetSecProps_Turret& secProps_Turret() { return CheckInstance().secProps_Turret_Inspector; }
    static NetSecProps_CodeGate& secProps_CodeGate() { return CheckInstance().secProps_CodeGate_Inspector; }
    static NetSVirProps_Access& svirProps_Access() { return CheckInstance().svirProps_Access_Inspector; }
    static NetSVirProps_Portal& svirProps_Portal() { return CheckInstance().svirProps_Portal_Inspector; }
    static NetSVirProps_Wraith& svirProps_Wraith() { return CheckInstance().svirProps_Wraith_Inspector; }
    static NetDVirProps_DataLeech& dvirProps_DataLeech() { return CheckInstance().dvirProps_DataLeech_Inspector; }
    static NetAIProps_Offensive& aiProps_Offensive() { return CheckInstance().aiProps_Offensive_Inspector; }
    static NetAIProps_Defensive& aiProps_Defensive() { return CheckInstance().aiProps_Defensive_Inspector; }
    static NetAIProps_Stealth& aiProps_Stealth() { return CheckInstance().aiProps_Stealth_Inspector; }

    // The properties object of a type in this settings object; none for Empty and values outside the table.
    NetProgramProperties* PropertiesOf(NetProgramType type);
    // Reads a program-types table text into the properties. False, with nothing read, for a missing or empty
    // text; records that are short, malformed, of an unknown type or of a level below 1 are skipped.
    bool LoadTable(const std::string& text);

protected:
    void onCreate() override;
    void onDestroy() override;
};

} // namespace zq
