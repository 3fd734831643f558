// The label layout of the globe's icons: two columns at the screen's edges, each sorted by height, pushed apart
// so that no two labels overlap, and held between a bottom and a top border.
#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Ui.h"
#include "platform/ui/UiRoot.h"
#include "platform/ui/Widget.h"
#include "shell/ui/Ngui_PopupMessage.h"
#include "shell/ui/Ngui_TransparentPopupPanel.h"
#include "world/NetWorldControls.h"
#include "world/Ngui_World_AnotherUsersNetIcon.h"

namespace zq {

namespace {

float height(const NetWorldControls::LabelPair& p) {
    return p.first ? p.first->detailsRect.h : 0;
}
float top(const NetWorldControls::LabelPair& p) {
    return p.second.y + height(p) / 2;
}
float bottom(const NetWorldControls::LabelPair& p) {
    return p.second.y - height(p) / 2;
}
void putBelow(NetWorldControls::LabelPair& lower, const NetWorldControls::LabelPair& upper) {
    lower.second.y = upper.second.y - height(upper) / 2 - height(lower) / 2;
}
void putAbove(NetWorldControls::LabelPair& upper, const NetWorldControls::LabelPair& lower) {
    upper.second.y = lower.second.y + height(lower) / 2 + height(upper) / 2;
}

// A column that the border under it leaves too little room: its labels, in their order, spread evenly between the
// borders, each overlapping the next a little, so that every one shows its name and takes taps.
void squeezeColumn(std::vector<NetWorldControls::LabelPair>& column, float bottomBorder, float topBorder) {
    const size_t n = column.size();
    if (n < 2 || bottom(column[0]) >= bottomBorder - 0.5f) return;
    const float lowest = bottomBorder + height(column[0]) / 2, highest = topBorder - height(column[n - 1]) / 2;
    if (highest <= lowest) return;
    for (size_t k = 0; k < n; ++k) {
        auto& [icon, p] = column[k];
        p.y = lowest + (highest - lowest) * static_cast<float>(k) / static_cast<float>(n - 1);
        if (icon) icon->setPos(p);
    }
}

} // namespace

void NetWorldControls::RelaxLabelColumn(std::vector<LabelPair>& column, float bottomBorder, float topBorder) {
    if (column.empty()) return;
    std::sort(column.begin(), column.end(), [](const auto& a, const auto& b) { return a.second.y < b.second.y; });
    const size_t n = column.size();
    for (size_t j = 1; j < n; ++j) {
        if (bottom(column[j]) < top(column[j - 1])) column[j].second.y = top(column[j - 1]);
        for (size_t k = j; k >= 1; --k) {
            if (top(column[k - 1]) > bottom(column[k]))
                putBelow(column[k - 1], column[k]);
            else
                break;
        }
    }
    if (bottom(column[0]) < bottomBorder) column[0].second.y = bottomBorder + height(column[0]) / 2;
    for (size_t k = 1; k < n; ++k) {
        if (bottom(column[k]) < top(column[k - 1]))
            putAbove(column[k], column[k - 1]);
        else
            break;
    }
    if (top(column[n - 1]) > topBorder) column[n - 1].second.y = topBorder - height(column[n - 1]) / 2;
    for (size_t k = n - 1; k-- > 0;) {
        if (top(column[k]) > bottom(column[k + 1]))
            putBelow(column[k], column[k + 1]);
        else
            break;
    }
    for (auto& [icon, p] : column)
        if (icon) icon->setPos(p);
}

void NetWorldControls::RelaxUserNetLabels() {
    leftLabels.clear();
    rightLabels.clear();
    Camera* cam = relaxCam();
    UiRoot* root = labelsRoot.get();
    if (!cam || !root) return;
    const glm::vec2 screen = root->screenSize();
    const int w = static_cast<int>(screen.x);
    const float h = screen.y;
    const float mid = static_cast<float>(w) / 2;
    const glm::vec3 rim = cam->object().right() * globeRadius();
    const float band = (cam->worldToScreenPoint(rim).x - mid) / 5;
    const float pull = std::clamp(labelMidPullStrength, 0.f, 1.f);
    // The columns stand a sixth of the width in from the screen's sides, or nearer them where the globe would reach
    // under the labels (on a 4:3 screen), so that they leave clear the pins at its rim; never nearer than the margin.
    float labelWidth = 0;
    auto widen = [&](const Ngui_World_AnotherUsersNetIcon* icon) {
        if (const Widget* label =
                icon && icon->usersDetails ? icon->usersDetails->object().getComponent<Widget>() : nullptr)
            labelWidth = std::max(labelWidth, label->screenRect().w);
    };
    for (auto& icon : usersNets)
        widen(icon.get());
    for (auto& icon : missionNets)
        widen(icon.get());
    const Rect safe = root->safeRect();
    const float margin = labelsSideMargin * root->scale() + labelWidth / 2;
    const float clear = labelsClearOfTheRim * root->scale() + labelWidth / 2;
    const float leftX = std::max(root->uiToScreen(safe.min()).x + margin,
                                 std::min(static_cast<float>(w / 6), cam->worldToScreenPoint(-rim).x - clear));
    const float rightX = std::min(root->uiToScreen(safe.max()).x - margin,
                                  std::max(static_cast<float>(5 * w / 6), cam->worldToScreenPoint(rim).x + clear));
    auto place = [&](Ngui_World_AnotherUsersNetIcon* icon) {
        const glm::vec3 s = cam->worldToScreenPoint(icon->object().position());
        const float y = s.y + (h / 2 - s.y) * pull;
        float x = s.x;
        if (mid - band <= s.x && s.x <= mid + band) x = icon->pos().x;
        if (x < mid)
            leftLabels.emplace_back(icon, glm::vec2(leftX, y));
        else
            rightLabels.emplace_back(icon, glm::vec2(rightX, y));
    };
    for (auto& icon : usersNets)
        if (icon) place(icon.get());
    for (auto& icon : missionNets)
        if (icon) place(icon.get());
    const float bottomBorder = std::clamp(labelsBottomBorder, 0.f, 1.f) * h;
    const float topBorder = std::clamp(labelsTopBorder, 0.f, 1.f) * h;
    // The messages at the bottom left (the tutorial's last words, a mission's) stand where the left column reaches:
    // its labels keep above them, so that none lies hidden and out of reach under them.
    float leftBottom = bottomBorder;
    if (Ngui_TransparentPopupPanel* messages = Ngui_TransparentPopupPanel::instance())
        for (const Ref<Ngui_PopupMessage>& m : messages->allMessages) {
            const Widget* bg = m ? m->bg.get() : nullptr;
            if (!bg || !bg->object().activeInHierarchy()) continue;
            const Rect r = bg->screenRect();
            if (r.min().x < mid && r.max().y < topBorder) leftBottom = std::max(leftBottom, r.max().y);
        }
    // The tutorial's arrow under the search button at the top right stands where the right column reaches: its
    // labels keep under it, so that the arrow hides no name.
    float rightTop = topBorder;
    if (const SceneObject* arrow = searchButtonTutArrow.get(); arrow && arrow->activeInHierarchy())
        if (const auto* w = arrow->getComponent<Widget>()) {
            const Rect r = w->screenRect();
            if (r.center().x > mid && r.min().y < topBorder) rightTop = r.min().y;
        }
    RelaxLabelColumn(leftLabels, leftBottom, topBorder);
    if (leftBottom > bottomBorder) squeezeColumn(leftLabels, leftBottom, topBorder);
    RelaxLabelColumn(rightLabels, bottomBorder, rightTop);
    if (rightTop < topBorder) squeezeColumn(rightLabels, bottomBorder, rightTop);
}

void NetWorldControls::lateFrame() {
    KeepGlidingLabelsApart();
}

// Each label glides on its own toward its place, so two of them cross on their way (into the columns while the globe
// loads, from one column to the other, past each other in a column) and lie on each other for a while. The laid-out
// places lie apart, so a label that would lie on another one jumps to its place instead; once all the labels that
// met have jumped, none lies on another.
void NetWorldControls::KeepGlidingLabelsApart() {
    UiRoot* root = labelsRoot.get();
    if (!root) return;
    struct Shown {
        Ngui_World_AnotherUsersNetIcon* icon;
        Rect at;
        bool placed;
    };
    std::vector<Shown> shown;
    auto add = [&](Ngui_World_AnotherUsersNetIcon* icon) {
        const Widget* w = icon && icon->usersDetails ? icon->usersDetails->object().getComponent<Widget>() : nullptr;
        if (!w || !icon->usersDetails->object().activeInHierarchy() || !Ui::isVisible(*w)) return;
        const Rect at = w->screenRect();
        const glm::vec3 p = icon->usersDetails->object().position();
        shown.push_back({icon, at, root->uiToScreen({p.x, p.y}) == icon->pos()});
    };
    for (auto& icon : usersNets)
        add(icon.get());
    for (auto& icon : missionNets)
        add(icon.get());
    for (bool jumped = true; jumped;) {
        jumped = false;
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[i].at.intersect(shown[j].at).empty()) continue;
                for (Shown* s : {&shown[i], &shown[j]}) {
                    if (s->placed) continue;
                    SceneObject& o = s->icon->usersDetails->object();
                    const glm::vec3 p = o.position();
                    const glm::vec2 from = root->uiToScreen({p.x, p.y}), to = s->icon->pos();
                    const glm::vec2 place = root->screenToUi(to);
                    o.setPosition({place.x, place.y, p.z});
                    s->at = Rect{s->at.x + to.x - from.x, s->at.y + to.y - from.y, s->at.w, s->at.h};
                    s->placed = jumped = true;
                }
            }
    }
}

} // namespace zq
