#pragma once
// The administration windows of the friendly-hack pattern code: the generator draws a fresh code every 5 s, the
// reader starts a test hack of the network a read code names, and the pattern reader is a grid the player taps
// into a code, which shows the digits a valid one carries.
#include <functional>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "services/pattern/LPatternGenerator.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class SceneObject;
class Sprite;

// The tiles of a grid window: made once from the template under the parent, coloured by their cells.
struct PatternTiles {
    glm::vec4 mat0{0, 0, 0, 1}, mat1{1, 1, 1, 1};
    Ref<SceneObject> quadsParent;
    Engine::Template quad;
    glm::vec2 spacing{1, 1};
    std::vector<Ref<Sprite>> tiles;
    // Tiles are scaled to half the spacing, less `shrink` (the pattern reader's gaps).
    void Build(float shrink, const std::function<void(int index, SceneObject& tile)>& made = {});
    void Show(const LPatternGenerator::Grid& cells);
};

class Ngui_Administration_FriendlyHackGeneratorWindow : public NguiWindow {
public:
    static constexpr double refreshSeconds = 5;
    // Eight character codes that every generated pattern carries.
    static inline const std::string fixedContent = "0101101001100101011100100110110001101001011011100111000100100001";
    PatternTiles grid;
    double timeWhenRefreshed = -10;
    bool inited = false;

    void Refresh(bool calledInternally) override;

protected:
    void frame() override;
};

class Ngui_Administration_FriendlyHackReaderWindow : public NguiWindow {
public:
    Ref<LPatternReader> scanner;
    void Refresh(bool calledInternally) override;
    void ProcessPatternContent(const std::string& patternData);
};

class Ngui_Administration_EasterReaderWindow : public NguiWindow {
public:
    static inline const std::string storedKey = "EasterReaderData";
    PatternTiles grid;
    Ref<Label> patternDataLabel;
    LPatternGenerator::Grid qr{};
    bool inited = false;

    void Refresh(bool calledInternally) override;
    void Toggle(int index);
    void TryRead();
    std::string GetQRContent() const;
    void Save() const;

protected:
    void onDisable() override;
};

} // namespace zq
