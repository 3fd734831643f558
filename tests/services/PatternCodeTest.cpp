// The pattern code: a drawn code reads back in every turn to the drawing player's id while the minute stamps
// agree, and any damaged cell, wrong orientation or old stamp is refused; the windows around it.
#include <gtest/gtest.h>

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "services/pattern/LPatternGenerator.h"
#include "services/pattern/PatternWindows.h"
#include "support/CoreFixture.h"

namespace zq::test {
namespace {

using G = LPatternGenerator;

std::string text(const G::Grid& g) {
    std::string s;
    for (const auto& row : g)
        for (int v : row)
            s += v ? '1' : '0';
    return s;
}

class PatternCodeTest : public CoreFixture {
protected:
    void SetUp() override {
        CoreFixture::SetUp();
        PlayerInfo::setPlayerId(123456);
        PlayerInfo::password = "pässwörd-𝄞";
        ML::serverToLocalDiffTime = std::chrono::milliseconds(0);
    }
    void advanceMinutes(double minutes) { clock->advance(minutes * 60); }
};

TEST_F(PatternCodeTest, ADrawnCodeReadsBackInEveryTurnToThePlayersId) {
    G::Grid qr{};
    const std::string drawn = G::GenerateQR(qr, std::nullopt, 0);
    for (int turn = 0; turn < 4; ++turn) {
        const std::string read = LPatternReader::TryReadPattern(text(qr));
        EXPECT_EQ(read, drawn) << turn;
        EXPECT_EQ(G::DecodeAndValidatePatternContent(read), 123456) << turn;
        qr = G::Turned(qr);
    }
    // Stamps are whole minutes taken in single precision (two-minute steps in this century): a code of two minutes
    // ago is accepted, one of six refused.
    advanceMinutes(2);
    EXPECT_EQ(G::DecodeAndValidatePatternContent(drawn), 123456);
    advanceMinutes(4);
    EXPECT_FALSE(G::DecodeAndValidatePatternContent(drawn));
}

TEST_F(PatternCodeTest, DamagedCellsAndWrongOrientationsAreRefused) {
    G::Grid qr{};
    G::GenerateQR(qr, std::nullopt, 0);
    const std::string good = text(qr);
    ASSERT_FALSE(LPatternReader::TryReadPattern(good).empty());
    const auto& t = G::samplePattern();
    auto flipped = [&](int r, int c) {
        std::string s = good;
        s[static_cast<size_t>(r * G::patternSize + c)] ^= 1;
        return s;
    };
    int dataCells = 0, refusedData = 0;
    for (int r = 0; r < G::patternSize; ++r)
        for (int c = 0; c < G::patternSize; ++c) {
            const bool refused = LPatternReader::TryReadPattern(flipped(r, c)).empty();
            if (t[r][c] == 1 || t[r][c] == 0) EXPECT_TRUE(refused) << "fixed " << r << "," << c;
            if (t[r][c] == G::DATA) {
                ++dataCells;
                refusedData += refused;
            }
        }
    EXPECT_EQ(dataCells, 68);
    EXPECT_EQ(refusedData, 68);
    // All four orientation cells set.
    std::string four = good;
    for (auto [r, c] : {std::pair{3, 3}, {3, 7}, {7, 3}, {7, 7}})
        four[static_cast<size_t>(r * G::patternSize + c)] = '1';
    EXPECT_TRUE(LPatternReader::TryReadPattern(four).empty());
    EXPECT_TRUE(LPatternReader::TryReadPattern(good.substr(0, 120)).empty());
}

TEST_F(PatternCodeTest, StampsWrapAtTheirSixteenBits) {
    // The clock at a minute whose stamp is 2; a code stamped 65535 is three minutes older.
    constexpr int64_t minute = int64_t{450} * 65536 + 2;
    clock->setWallClock(minute * 60000);
    ASSERT_EQ(G::CurrentMinuteStamp(), 2);
    auto bits = [](uint32_t v, int width) {
        std::string out;
        for (int i = width - 1; i >= 0; --i)
            out += ((v >> i) & 1u) ? '1' : '0';
        return out;
    };
    const uint32_t m = 65535, id = 123456, sum = 77;
    const std::string payload =
        bits(m, 16) + bits(sum, 8) + bits(id ^ sum ^ ~m, 32) + bits((m ^ id ^ sum) % 256, 8) + bits(9, 4);
    EXPECT_EQ(G::DecodeAndValidatePatternContent(G::MingleString(payload, 9)), 123456);
    EXPECT_EQ(G::DemingleString(G::MingleString(payload, 9), 9), payload);
    EXPECT_EQ(G::MingleString(payload, -9), G::MingleString(payload, 9));
    // A broken check byte is refused.
    std::string broken = payload;
    broken[60] ^= 1;
    EXPECT_FALSE(G::DecodeAndValidatePatternContent(G::MingleString(broken, 9)));
}

TEST_F(PatternCodeTest, TheGeneratorsFixedContentIsNoValidCodeAndThePatternReaderShowsIt) {
    enterScene(SceneType::Administration);
    SceneObject& o = Engine::createObject("PatternReader");
    o.setActive(false);
    auto& reader = o.addComponent<Ngui_Administration_EasterReaderWindow>();
    reader.patternDataLabel = &Engine::createObject("Data", &o).addComponent<Label>();
    reader.grid.quadsParent = &Engine::createObject("Grid", &o);
    reader.grid.quad = [](SceneObject* parent) -> SceneObject& { return Engine::createObject("Tile", parent); };
    Persistence::SetObscuredString(Ngui_Administration_EasterReaderWindow::storedKey, std::string("1011"));
    o.setActive(true);
    reader.Refresh(true);
    EXPECT_EQ(reader.GetQRContent().substr(0, 5), "10110");
    // A corner tile flips alone, an inner one with its four neighbours.
    reader.Toggle(0);
    EXPECT_EQ(reader.GetQRContent().substr(0, 2), "00");
    const std::string before = reader.GetQRContent();
    reader.Toggle(5 * 11 + 5);
    int changed = 0;
    for (size_t i = 0; i < before.size(); ++i)
        changed += before[i] != reader.GetQRContent()[i];
    EXPECT_EQ(changed, 5);
    // A grid copied from the generator reads as valid and shows the fixed digits; they carry no player.
    const std::string content = Ngui_Administration_FriendlyHackGeneratorWindow::fixedContent + "0101";
    G::Grid qr{};
    const std::string drawn = G::GenerateQR(qr, content, 5);
    EXPECT_FALSE(G::DecodeAndValidatePatternContent(drawn));
    reader.qr = qr;
    reader.TryRead();
    EXPECT_EQ(reader.patternDataLabel->text(), content.substr(0, 32) + "\n" + content.substr(32, 32));
    o.setActive(false);
    EXPECT_EQ(Persistence::GetObscuredString(Ngui_Administration_EasterReaderWindow::storedKey).value_or(""), text(qr));
}

} // namespace
} // namespace zq::test
