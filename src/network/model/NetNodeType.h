#pragma once
// The node types. The values are fixed: the server's tables and stored networks refer to them by number.
namespace zq {

enum class NetNodeType {
    Core = 0,
    Connection = 1,
    CorporateNode = 2,
    AdminNode = 3,
    Farm = 4,
    Database = 5,
    BitcoinMine = 6,
    BitcoinMixer = 7,
    SecurityUnit1 = 8,
    SecurityUnit2 = 9,
    SecurityUnit3 = 10,
    Scanner = 11,
    Jammer = 12,
    PowerSystem = 13,
    CodeGate = 14,
    Compiler = 15,
    Evolver = 16,
    Library = 17,
    QuantumNode = 18,
    SecurityUnit4 = 19,
    Firewall = 20,
    AIOffensive = 21,
    AIDefensive = 22,
    AIStealth = 23,
    Nonexistent = 99999,
};

} // namespace zq
