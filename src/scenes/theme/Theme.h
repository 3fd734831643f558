#pragma once
// The game's look: palette, type, spacing and motion, and the sprites and inline icons drawn from them.
// Nothing outside the theme writes a colour, font size or spacing, except those the game's rules fix.
#include <glm/glm.hpp>

#include "platform/text/Text.h"

namespace zq::Theme {

constexpr glm::vec4 rgb(unsigned hex, float alpha = 1) {
    return {static_cast<float>((hex >> 16) & 0xFF) / 255.f, static_cast<float>((hex >> 8) & 0xFF) / 255.f,
            static_cast<float>(hex & 0xFF) / 255.f, alpha};
}

namespace Palette {
constexpr glm::vec4 kVoid = rgb(0x070A18);
constexpr glm::vec4 kHaze = rgb(0x1B2450);
constexpr glm::vec4 kPanel = rgb(0x111733);
constexpr glm::vec4 kRaised = rgb(0x1F2850);
constexpr glm::vec4 kLine = rgb(0x3A4784);
constexpr glm::vec4 kAccent = rgb(0x93A5FF);
constexpr glm::vec4 kAccentLight = rgb(0xC3CDFF);
constexpr glm::vec4 kText = rgb(0xFFFFFF);
constexpr glm::vec4 kSoftText = rgb(0xA9B4DE);
constexpr glm::vec4 kGold = rgb(0xFFC24A);
constexpr glm::vec4 kBCoins = rgb(0x52D3FF);
constexpr glm::vec4 kCredits = rgb(0xFF8FD2);
constexpr glm::vec4 kAi = rgb(0xD98CFF);
constexpr glm::vec4 kLand = rgb(0x4354A6);
constexpr glm::vec4 kRefused = rgb(0xFF0000); // unaffordable, at limit, upgradable level
constexpr glm::vec4 kBlocked = rgb(0x808080);
constexpr glm::vec4 kAttacker = rgb(0x00C886);
constexpr glm::vec4 kAttackerLight = rgb(0x7DFFD0);
constexpr glm::vec4 kDefender = rgb(0xD70000);
constexpr glm::vec4 kDefenderLight = rgb(0xFF5040);
constexpr glm::vec4 kLip = rgb(0x0A0E22);
constexpr float kDimmedAlpha = 0.225f;
constexpr float kSceneDimAlpha = 0.6f;  // the scene under a window
constexpr float kLockVeilAlpha = 0.72f; // a panel-coloured veil over what cannot be used now
} // namespace Palette

// Font faces and sizes in root units.
namespace Type {
constexpr FontFace kDisplayFace = FontFace::DisplayBold; // Jura Bold
constexpr FontFace kBodyFace = FontFace::Body;           // Noto Sans
constexpr FontFace kIconFace = FontFace::Icons;
constexpr float kTimer = 48;
constexpr float kTitle = 32;
constexpr float kValue = 24;
constexpr float kButton = 20;
constexpr float kButtonSmall = 17;
constexpr float kBody = 16;
constexpr float kCaption = 15;
constexpr float kIcon = 28;
constexpr float kIconSmall = 20;
} // namespace Type

namespace Space {
constexpr float kSmall = 8;
constexpr float kMedium = 16;
constexpr float kLarge = 24;
constexpr float kMargin = 16; // inside the safe area
} // namespace Space

namespace Shape {
constexpr float kCut = 12;       // panels and buttons: top-left and bottom-right corners
constexpr float kWindowCut = 24; // windows and dialogs
constexpr float kLine = 1.5f;
constexpr float kPanelFillAlpha = 0.94f;
constexpr float kLip = 4; // the dark edge under a button
constexpr float kPressSink = 3;
constexpr float kButtonHeight = 64;
constexpr float kTouchTarget = 72;
constexpr float kScrollHintWidth = 32; // the chevrons at the sides of a row that scrolls
constexpr float kDialogWidth = 560;
constexpr float kRingDisc = 68;
constexpr float kRingRadius = 134;
constexpr float kBarHeight = 6;
constexpr float kBracketLength = 140; // the accent bracket along a window's cut corner
constexpr float kBracketWidth = 4;
} // namespace Shape

namespace Motion {
constexpr float kPress = 0.08f;
constexpr float kRingMenu = 0.16f;
constexpr float kWindow = 0.2f;
constexpr float kWindowRise = 16;
// What a window or ring menu fades in from: faint to the eye, yet drawn and hit, so that a tap made as it opens
// still lands on it.
constexpr float kOpenAlpha = 0.02f;
constexpr float kCounter = 0.35f;
} // namespace Motion

// Sprite names.
namespace SpriteName {
constexpr const char* kWhite = "white";
constexpr const char* kPanel = "panel";
constexpr const char* kPanelShadow = "panel_shadow";
constexpr const char* kPanelWire = "panel_wire";   // unavailable: outline only
constexpr const char* kSlotDashed = "slot_dashed"; // an empty place of touch-target size: a dashed outline
constexpr const char* kWindow = "window";
constexpr const char* kWindowShadow = "window_shadow";
constexpr const char* kBracket = "window_bracket";
constexpr const char* kButton = "button";
constexpr const char* kButtonPrimary = "button_primary";
constexpr const char* kButtonLip = "button_lip";
constexpr const char* kButtonHalo = "button_halo";
constexpr const char* kDisc = "disc";
constexpr const char* kDiscPrimary = "disc_primary";
constexpr const char* kDiscHalo = "disc_halo";
constexpr const char* kRing = "ring";
constexpr const char* kLevelRing = "level_ring"; // fill it radially
constexpr const char* kBarBack = "bar_back";
constexpr const char* kBarFill = "bar_fill";
constexpr const char* kTag = "tag"; // small rounded label plate
constexpr const char* kBackdrop = "backdrop";
} // namespace SpriteName

// Draws the sprites and registers the inline icons {$} {BC} {C}; once per run (the parts call it first).
void install();

} // namespace zq::Theme
