#pragma once
// Chooses the UI roots' height from the screen's physical size (a larger UI on phones, a smaller one on tablets),
// then lays the UI out again, moves the widgets that avoid cutouts and refits the background quads. It looks at
// the screen's size, safe area and cutouts once a second of real time and does it again when they change.
#include <glm/glm.hpp>
#include <vector>

#include "platform/render/Canvas.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/ui/UiRoot.h"

namespace zq {

class Ngui_AdjustRootToScreenSize_New : public Component {
public:
    struct ScreensSettings {
        bool useExplicitInches = false;
        float explicitInches = 7;
        glm::vec2 controlInches{4, 12};     // diagonals between which the width is interpolated
        glm::vec2 controlWidth{1180, 1600}; // the UI widths wanted at those diagonals
        glm::vec2 actuallySetHeightBounds{740, 9999};
    };

    // Roots on these layers (3D UI) are left alone.
    uint32_t layerMask_3DUI = 0;
    ScreensSettings trailerSettings, pcSettings, mobileSettings;

    // Seconds of real time between looks at the screen.
    static constexpr double checkDelay = 1;

    const ScreensSettings& GetRelevantScreensSettings() const { return mobileSettings; }
    // The height given to the roots.
    int Rescale(float screenWidth, float screenHeight);

protected:
    void start() override;

private:
    Routine Watch();
    bool ScreenChanged() const;

    glm::ivec2 prevScreenSize{0};
    Rect prevScreenSafeArea;
    std::vector<Rect> prevScreenCutouts;
};

// The older adapter: the height from the diagonal through a fixed control range; it also keeps the roots' top
// panels inside the safe area, and checks the orientation every half second.
class Ngui_AdjustRootToScreenSize : public Component {
public:
    float inEditorInches = 10;
    glm::vec2 controlInches{5, 10};
    glm::vec2 controlHeight{900, 1200};
    glm::vec2 actuallySetHeightBounds{540, 5400};

    enum class ScreenOrientation { Landscape, Portrait };
    // Seconds of game time between looks at the orientation.
    static constexpr double wfs = 0.5;
    static constexpr int kSecondRescaleFrames = 3;

    void Rescale();

protected:
    void start() override;

private:
    Routine Watch();
    Routine DemandRescale();
    ScreenOrientation screenOrientation = ScreenOrientation::Landscape;
    // The safe area read at the last rescale.
    Rect sarea{0, 0, 950, 600};
};

// Sizes a quad to fill the UI (backgrounds), keeping a ratio when asked to.
class ngui_RescaleQuadToFillUI : public Component {
public:
    enum class Align { Center = 0, Bottom = 1 };
    bool keepRatio = false;
    float heightToWidthRatio = 1;
    glm::vec2 screenRelativeOffset{0};
    glm::vec2 additionalWidthHeightMultiplier{1, 1};
    Align align = Align::Center;
    Ref<UiRoot> ngui2DRoot;

    void Rescale();

protected:
    void start() override { Rescale(); }
};

// Makes a panel work out its clipping again once, two frames after it starts.
class ngui_ResetPanelClippingOnStart : public Component {
public:
    Ref<Panel> targetPanel;

protected:
    void start() override;

private:
    Routine Reset();
};

} // namespace zq
