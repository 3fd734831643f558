/*
 * Draws 11 x 11 pattern grids as tiles and acts on patterns that are read or tapped in. The two
 * grid windows build their tiles on the first Refresh and afterwards only recolour them. The
 * generator sends a fixed text plus a fresh seed through LPatternGenerator; the tappable grid goes
 * the other way, from cells to bits and back through the seed's permutation. Its cells live in qr
 * while the window is in use and in persistence between uses.
 */
#include "services/pattern/PatternWindows.h"

#include "core/state/Persistence.h"
#include "core/state/PlayerInfo.h"
#include "fight/NetFightControls.h"
#include "platform/core/Random.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Sprite.h"
#include "shell/ui/GenericDialogs.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {
constexpr int n = LPatternGenerator::patternSize;
constexpr int half = n / 2;
constexpr int dataLineDigits = 32;
} // namespace

// A second call does nothing, as tiles is already filled. Tiles are added row by row, even those
// without a Sprite, because Show takes entry k as cell (k / 11, k % 11).
void PatternTiles::Build(float shrink, const std::function<void(int, SceneObject&)>& made) {
    SceneObject* parent = quadsParent.get();
    if (!parent || !quad || !tiles.empty()) return;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            SceneObject& o = quad(parent);
            // Cell (0, 0) lands at (-5, 5) spacings, cell (5, 5) at the parent's origin.
            o.setLocalPosition({spacing.x * static_cast<float>(j - half), spacing.y * static_cast<float>(half - i), 0});
            if (auto* s = o.getComponent<Sprite>()) s->setSize({spacing.x - 2 * shrink, spacing.y - 2 * shrink});
            tiles.emplace_back(o.getComponent<Sprite>());
            if (made) made(i * n + j, o);
        }
}

void PatternTiles::Show(const LPatternGenerator::Grid& cells) {
    for (size_t k = 0; k < tiles.size(); ++k)
        if (Sprite* s = tiles[k].get()) s->setColor(cells[k / n][k % n] ? mat1 : mat0);
}

void Ngui_Administration_FriendlyHackGeneratorWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (!inited) {
        grid.Build(0);
        inited = true;
    }
    const int seed = Random::rangeInclusive(0, 255) % 16;
    std::string data = fixedContent;
    // The seed goes last, high bit first: seed 5 appends "0101", which brings the 64 fixed
    // characters to the payload's 68.
    for (int b = 3; b >= 0; --b)
        data += ((seed >> b) & 1) ? '1' : '0';
    LPatternGenerator::Grid qr{};
    LPatternGenerator::GenerateQR(qr, data, seed);
    grid.Show(qr);
    timeWhenRefreshed = Engine::realtimeSinceStartup();
}

void Ngui_Administration_FriendlyHackGeneratorWindow::frame() {
    if (Engine::realtimeSinceStartup() - timeWhenRefreshed >= refreshSeconds) Refresh(true);
}

void Ngui_Administration_FriendlyHackReaderWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    // The scanner holds the callback, which may run after the window is gone; the Ref makes that
    // call do nothing.
    Ref<Ngui_Administration_FriendlyHackReaderWindow> self(this);
    if (LPatternReader* s = scanner.get())
        s->patternFoundCallback = [self](const std::string& data) {
            if (self) self->ProcessPatternContent(data);
        };
}

void Ngui_Administration_FriendlyHackReaderWindow::ProcessPatternContent(const std::string& patternData) {
    const std::optional<int> id = LPatternGenerator::DecodeAndValidatePatternContent(patternData);
    // The player's own id is valid too, so it must be caught before the branch that loads a fight.
    if (id && *id == PlayerInfo::playerId())
        Ngui_GenericOKDialog::Display(
            "403", "Cannot hack directly the currently active network, the universe would collapse in on itself",
            nullptr, true);
    else if (id)
        NetFightControls::LoadFight(NetFightControls::FightMode::TestHack, *id);
    else
        Ngui_GenericToastMessage::Display("ID not valid anymore", Ngui_GenericToastMessage::ToastType::Error);
    NguiWindowManager::HideWindow();
}

void Ngui_Administration_EasterReaderWindow::Refresh(bool calledInternally) {
    if (ignoreExternallyCalledRefreshRequests && !calledInternally) return;
    if (!inited) {
        inited = true;
        Ref<Ngui_Administration_EasterReaderWindow> self(this);
        grid.Build(1, [self](int index, SceneObject& tile) {
            tile.setName(std::to_string(index));
            if (auto* b = tile.getComponent<Button>())
                b->clicked().connectForever([self, index] {
                    if (self) self->Toggle(index);
                });
        });
        // Loaded on the first call only: Toggle refreshes after each tap, and a reload would undo
        // it. With nothing stored, just the template's fixed 1 cells start set; cells beyond the
        // end of a short stored string start clear.
        const std::string stored = Persistence::GetObscuredString(storedKey).value_or("");
        const auto& t = LPatternGenerator::samplePattern();
        for (int k = 0; k < n * n; ++k)
            qr[static_cast<size_t>(k / n)][static_cast<size_t>(k % n)] =
                stored.empty() ? (t[static_cast<size_t>(k / n)][static_cast<size_t>(k % n)] == 1 ? 1 : 0)
                : static_cast<size_t>(k) < stored.size() && stored[static_cast<size_t>(k)] == '1' ? 1
                                                                                                  : 0;
    }
    grid.Show(qr);
    TryRead();
}

void Ngui_Administration_EasterReaderWindow::Toggle(int index) {
    if (index < 0 || index >= n * n) return;
    const int r = index / n, c = index % n;
    auto flip = [&](int rr, int cc) { qr[static_cast<size_t>(rr)][static_cast<size_t>(cc)] ^= 1; };
    flip(r, c);
    // An inner cell takes its four neighbours along: index 12 flips 12, 1, 23, 11 and 13. An edge
    // cell such as index 0 flips alone, which keeps the neighbours' indices inside the grid.
    if (r >= 1 && r <= n - 2 && c >= 1 && c <= n - 2) {
        flip(r - 1, c);
        flip(r + 1, c);
        flip(r, c - 1);
        flip(r, c + 1);
    }
    Refresh(true);
}

void Ngui_Administration_EasterReaderWindow::TryRead() {
    Label* label = patternDataLabel.get();
    std::string d = LPatternReader::TryReadPattern(GetQRContent());
    if (d.empty()) {
        if (label) label->setText("");
        return;
    }
    int seed = 0;
    // The last four bits are the seed, high bit first ("1010" gives 10), and are needed before the
    // permutation can be undone. The empty check above keeps size() - 4 from wrapping around.
    for (size_t i = d.size() - 4; i < d.size(); ++i)
        seed = seed * 2 + (d[i] == '1' ? 1 : 0);
    d = LPatternGenerator::DemingleString(d, seed);
    if (label) label->setText(d.substr(0, dataLineDigits) + "\n" + d.substr(dataLineDigits, dataLineDigits));
}

std::string Ngui_Administration_EasterReaderWindow::GetQRContent() const {
    std::string s;
    for (const auto& row : qr)
        for (int v : row)
            s += v ? '1' : '0';
    return s;
}

void Ngui_Administration_EasterReaderWindow::Save() const {
    Persistence::SetObscuredString(storedKey, GetQRContent());
}

void Ngui_Administration_EasterReaderWindow::onDisable() {
    // Before the first Refresh qr is all zeros, and saving it would overwrite the stored grid.
    if (inited) Save();
}

} // namespace zq
