#pragma once
// A scene of the tests that holds the world's video-ad and in-game promo windows as the world scene does, with one
// bonus of each kind on a button: "AdBonus" (paying kAdBonusCredits) and "PromoBonus"; "BareAdWindow" opens the
// video-ad window without a bonus.
namespace zq::test {

class GameTest;

constexpr int kAdBonusCredits = 15;
// Loads the scene and waits until it shows; false when it does not.
bool enterStoreWorld(GameTest& t);

} // namespace zq::test
