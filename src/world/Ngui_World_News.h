#pragma once
// The world scene's news ticker: labels scroll from right to left through a box, each carrying one line drawn at
// random, weighted by its key, from the lines not shown in the last few turns. The lines are the world-news table's
// and the news of recently completed missions.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/util/Tuples.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace zq {

class Label;
class SceneObject;
class Sprite;

class Ngui_World_News : public Component {
public:
    using TupleSI = Tuple<std::string, int>;
    struct Bounds {
        glm::vec2 center{0}, extents{0}; // extents: half the size
    };

    float scrollSpeed = 70;     // units per second to the left
    float desiredSpacing = 250; // the least gap between two lines
    Ref<Sprite> newsBox;
    // The labels are placed and measured in this node's coordinates.
    Ref<SceneObject> scrollPanel;
    // The first is the leftmost. A label's x is its right end.
    std::vector<Ref<Label>> newsLabels;
    // News keys and their weights; a key without a pair weighs 1.
    std::vector<TupleSI> weights;
    Bounds newsBoxBounds;
    // Turns since shown, weight, line.
    std::vector<Triplet<int, int, std::string>> allNews;
    bool inited = false;
    bool missionNewsIncluded = false;

    // Figures of the world's news, server settings; shown until the server names its own.
    static inline int64_t serverNewsStats_attacks = 443932;
    static inline std::string serverNewsStats_bestHacker = "an unknown hacker";
    static inline int64_t serverNewsStats_moneyLooted = 592345259;

    // The gap between lines: wider boxes space them further apart.
    float spacing() const;
    void InitTexts();
    // Recycles the leftmost label as the next line at the right end.
    void Re();
    // A line as shown: its delimiter codes turned back and its placeholders filled.
    static std::string Fill(const std::string& line);

    // A line shown once waits this many recycled labels before it may come again.
    static constexpr int kTurnsBeforeAgain = 3;
    // Turns since shown of a line that has never been shown.
    static constexpr int kNeverShown = 100;
    static constexpr int kMissionNewsWeight = 5;

protected:
    void start() override;
    void frame() override;

private:
    Routine StartTicker();
    float LabelX(size_t i) const;
};

} // namespace zq
