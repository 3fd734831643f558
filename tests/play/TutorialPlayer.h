#pragma once
// A new player who does what the tutorials' pointers show: it looks at the scene and its phase and makes the one
// tap or drag the phase asks for. The tutorial journey and the screen tour play with it.
#include <glm/glm.hpp>
#include <optional>
#include <set>
#include <string>

#include "network/tables/NetNodeType.h"

namespace zq {
class NetNode;
class SceneObject;
} // namespace zq

namespace zq::test {

class GameTest;

class TutorialPlayer {
public:
    explicit TutorialPlayer(GameTest& game)
        : t(game) {}

    // The phase of the scene's tutorial; -1 outside the tutorials.
    static int phase();
    // One look at the screen and, where the pointer asks for it, one action; then a moment to let it work.
    void act();
    // Plays until the scene of the name is loaded, or until the scene's phase reaches `phase`; fails after
    // maxSeconds of game time.
    bool playUntil(const std::string& scene, double maxSeconds = 600);
    bool playUntilPhase(int phase, double maxSeconds = 600);
    // Stores a progress on the server and takes the player straight to its scene.
    static void enterTutorial(int storedProgress);

private:
    void actA();
    void pickHeadquarters();
    void actB();
    void actC();
    void actD();
    void actE();
    void actF();
    void actG();
    // A failure for each pointer shown whose ring or arrow the screen's edge cuts: the player must see where it
    // points from.
    void expectPointersOnScreen();
    void tapUi(SceneObject* o);
    // Where the first node of a type is seen with nothing over it; none when it is hidden or off screen.
    static std::optional<glm::vec2> inSight(NetNodeType type);
    static std::optional<glm::vec2> inSight(const NetNode& node);
    // A short sideways drag over the view where no panel lies (the right side first), which turns the view.
    void turnTheView();
    void tapNode(NetNodeType type);
    void dragNode(NetNodeType from, NetNodeType to);
    void tapProgram();
    void selectOffered(NetNodeType type);
    void buyOffered(NetNodeType type);
    void answerYes();

    GameTest& t;
    // Taps in a row on nodes: a node seen behind another takes the other's tap, so now and then the view turns.
    int nodeTapsInARow_ = 0;
    std::set<std::string> cutPointers_;
};

} // namespace zq::test
