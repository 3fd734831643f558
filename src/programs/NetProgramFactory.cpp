/*
 * Turns a program type and a level into a new program object of the matching class. The first
 * overload picks the class and then sets the level; the second reads type and level from an
 * existing program and passes them on to the first. The result is not bound to a node and its
 * state is still Uninited, so it does nothing until Init or MoveTo is called on it. Both return
 * null when no program can be made, which callers must check, as NetProgram::DuplicatingFinished
 * does.
 */
#include "programs/NetProgramFactory.h"

#include "programs/ai/NetAI_Defensive.h"
#include "programs/ai/NetAI_Offensive.h"
#include "programs/ai/NetAI_Stealth.h"
#include "programs/security/NetSecurity_BlackIce.h"
#include "programs/security/NetSecurity_CodeGate.h"
#include "programs/security/NetSecurity_Guardian.h"
#include "programs/security/NetSecurity_Sentry.h"
#include "programs/security/NetSecurity_Turret.h"
#include "programs/viruses/NetDiscreetVirus_DataLeech.h"
#include "programs/viruses/NetStealthVirus.h"
#include "programs/viruses/NetVirus_Beam.h"
#include "programs/viruses/NetVirus_Blaster.h"
#include "programs/viruses/NetVirus_IceWall.h"
#include "programs/viruses/NetVirus_Kraken.h"
#include "programs/viruses/NetVirus_Shocker.h"
#include "programs/viruses/NetVirus_Shuriken.h"
#include "programs/viruses/NetVirus_Worms.h"

namespace zq {

std::shared_ptr<NetProgram> NetProgramFactory::InstantiateProgram(NetProgramType programType, int level) {
    std::shared_ptr<NetProgram> program;
    // Level 0 is a record of a program not yet developed; no program is made at it.
    if (level < 1) return program;
    // The names of a type and its class do not always match: Vir_IonCannon makes a NetVirus_Beam
    // and Vir_BatteringRam a NetVirus_Cracker. Each case uses make_shared, because a program locks
    // a weak pointer to itself while it moves or duplicates, and that works only under shared
    // ownership.
    switch (programType) {
    case NetProgramType::Vir_IonCannon:
        program = std::make_shared<NetVirus_Beam>();
        break;
    case NetProgramType::Vir_Shuriken:
        program = std::make_shared<NetVirus_Shuriken>();
        break;
    case NetProgramType::Vir_Worms:
        program = std::make_shared<NetVirus_Worms>();
        break;
    case NetProgramType::Vir_Blaster:
        program = std::make_shared<NetVirus_Blaster>();
        break;
    case NetProgramType::Vir_Shock:
        program = std::make_shared<NetVirus_Shocker>();
        break;
    case NetProgramType::DVir_DataLeech:
        program = std::make_shared<NetDiscreetVirus_DataLeech>();
        break;
    case NetProgramType::Vir_BatteringRam:
        program = std::make_shared<NetVirus_Cracker>();
        break;
    case NetProgramType::Vir_Maniac:
        program = std::make_shared<NetVirus_Maniac>();
        break;
    case NetProgramType::Vir_IceWall:
        program = std::make_shared<NetVirus_IceWall>();
        break;
    case NetProgramType::Vir_Protector:
        program = std::make_shared<NetVirus_Protector>();
        break;
    case NetProgramType::Sec_Sentry:
        program = std::make_shared<NetSecurity_Sentry>();
        break;
    case NetProgramType::Sec_BlackIce:
        program = std::make_shared<NetSecurity_BlackIce>();
        break;
    case NetProgramType::Sec_Guardian:
        program = std::make_shared<NetSecurity_Guardian>();
        break;
    case NetProgramType::Sec_GuardianIce:
        program = std::make_shared<NetSecurity_GuardianIce>();
        break;
    case NetProgramType::Sec_CodeGate:
        program = std::make_shared<NetSecurity_CodeGate>();
        break;
    case NetProgramType::Sec_Turret:
        program = std::make_shared<NetSecurity_Turret>();
        break;
    case NetProgramType::SVir_Access:
        program = std::make_shared<NetStealthVirus_Access>();
        break;
    case NetProgramType::SVir_Portal:
        program = std::make_shared<NetStealthVirus_Portal>();
        break;
    case NetProgramType::SVir_Wraith:
        program = std::make_shared<NetStealthVirus_Wraith>();
        break;
    case NetProgramType::Vir_Kraken:
        program = std::make_shared<NetVirus_Kraken>();
        break;
    case NetProgramType::AI_Offensive:
        program = std::make_shared<NetAI_Offensive>();
        break;
    case NetProgramType::AI_Defensive:
        program = std::make_shared<NetAI_Defensive>();
        break;
    case NetProgramType::AI_Stealth:
        program = std::make_shared<NetAI_Stealth>();
        break;
    // A type without a case leaves the pointer null, so a new type yields no program until it is
    // added above.
    default:
        break;
    }
    // The level arrives after construction, so a constructor still sees the default of 1. Values
    // that depend on the level have to be worked out later, as Init does when it asks for the
    // install time.
    if (program) program->SetLevel(level);
    return program;
}

// Copies type and level only. A program of level 3 that is halfway through its installation gives
// a new one of level 3 with no install time elapsed, no node and no sort counter.
std::shared_ptr<NetProgram> NetProgramFactory::InstantiateProgram(const NetProgram& program) {
    return InstantiateProgram(program.GetProgramType(), program.level);
}

} // namespace zq
