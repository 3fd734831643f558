/*
 * Builds the chat panel as a tree of widgets and fills in the fields of its component. Sizes are
 * worked out from the screen's aspect, while anchors hold the pieces to the panel's edges. Clicks
 * reach the component through the delegate buttons that delegateOn makes, and the two kinds of row
 * are handed over as templates, not built here. buildOpenChatButton needs a reference to the
 * finished panel, so buildChatPanel has to run first. Both share openButtonLift, which puts the
 * panel's bottom edge level with the open button's.
 */
#include "scenes/services/ChatPanelLayout.h"

#include "administration/NetAdministrationControls.h"
#include "administration/Ngui_Administration_OpenChatButton.h"
#include "core/text/LocalizeUILabel.h"
#include "core/text/ML.h"
#include "platform/device/Display.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Sprite.h"
#include "scenes/theme/Parts.h"
#include "services/chat/Ngui_Admin_ChatPost.h"
#include "services/chat/Ngui_Administration_ChatPanel.h"
#include "shell/ui/Ngui_Universal_DelegateButton.h"

namespace zq {

using namespace Theme;

namespace {
// The panel stands under the top rows of the head-up display, down to the bottom margin; its right edge is the
// panel's own rule.
constexpr float topClearance = 150;
constexpr float headerHeight = 56;
constexpr float closeSize = 56;
// Below this width a tab loses its icon. On a 4:3 screen the panel's share is 960 * 0.35 = 336, so
// a tab gets less than (336 - 56) / 2 = 140 and shows its name alone.
constexpr float minTabWidthWithIcon = 150;
constexpr float inputRowHeight = 64;
constexpr float sendSize = 64;
constexpr float reportSize = 40;
constexpr float rankSize = 22;
constexpr float rowStripAlpha = 0.55f;
constexpr glm::vec2 openButtonSize{96, 80};
// The open button sits over the rebuild button at the bottom left; the open panel takes its place and leaves the
// rebuild button free.
constexpr float openButtonLift = 80 + 8;

void place(SceneObject& o, float x, float y) {
    o.setLocalPosition({x, y, 0});
}
// Joins a themed button to a delegate button: the click signal calls OnClick, and whoever holds
// the returned component decides what that does. The connection is never undone, so the lambda
// keeps a Ref and tests it before the call.
Ngui_Universal_DelegateButton& delegateOn(ButtonPart& b) {
    auto& d = sounding(b.object->addComponent<Ngui_Universal_DelegateButton>(), b.kind());
    Ref<Ngui_Universal_DelegateButton> ref(&d);
    b.button->clicked().connectForever([ref] {
        if (ref) ref->OnClick();
    });
    return d;
}

// One chat row: a faint strip, and for players' posts a header of rank, level and name, country and the report
// button over the text. The system row has the text alone.
Engine::Template chatRow(bool system) {
    // The flag is captured by value because the template is called later, after chatRow has
    // returned.
    return [system](SceneObject* parent) -> SceneObject& {
        SceneObject& o = Engine::createObject(system ? "SystemPost" : "Post", parent);
        auto& row = o.addComponent<Widget>();
        row.setSize({300, 40});
        // With the pivot at the top centre the top edge stays put when the height changes, so a
        // row grows downwards.
        row.setPivot({0.5f, 1});
        auto& strip = Engine::createObject("Strip", &o).addComponent<Sprite>();
        strip.setSprite(SpriteName::kTag);
        strip.setType(Sprite::Type::Sliced);
        strip.setAlpha(rowStripAlpha);
        strip.setDepth(-5);
        strip.anchorFill(-2);
        // These stay empty for a system row and go into the post that way, so code that uses a
        // post's rank, name, country or report button has to allow for null.
        Ref<Sprite> rank;
        Ref<Label> name, country;
        Ref<Ngui_Universal_DelegateButton> nameButton, report;
        if (!system) {
            auto& r = Engine::createObject("Rank", &o).addComponent<Sprite>();
            r.setSize({rankSize, rankSize});
            rank = &r;
            Label& n = label(o, "Name", "", TextRole::Caption);
            n.setFace(Type::kDisplayFace);
            n.setColor(Palette::kAccentLight);
            n.setRaycastTarget(true);
            n.object().addComponent<Button>();
            nameButton = &sounding(n.object().addComponent<Ngui_Universal_DelegateButton>());
            name = &n;
            Label& c = label(o, "Country", "", TextRole::Caption);
            c.setColor(Palette::kSoftText);
            country = &c;
            ButtonPart rb = iconButton(o, "Report", "flag", "", {reportSize, reportSize});
            // The row's origin is its top edge, so -40 / 2 - 4 = -24 leaves 4 units free above the
            // button.
            rb.object->setLocalPosition({0, -reportSize / 2 - 4, 0});
            report = &delegateOn(rb);
        }
        Label& text = label(o, "Text", "", TextRole::Body);
        text.setAlign(TextAlign::Left);
        // The label takes its height from the text, so a long post makes a taller label instead of
        // being cut off.
        text.setOverflow(Label::Overflow::ResizeHeight);
        if (system) text.setColor(Palette::kSoftText);
        auto& post = o.addComponent<Ngui_Admin_ChatPost>();
        post.thisWidget = &row;
        post.posterRank = rank;
        post.posterName = name;
        post.posterNamePseudoButton = nameButton;
        post.posterCountry = country;
        post.reportButton = report;
        post.postText = &text;
        return o;
    };
}
} // namespace

Ngui_Administration_ChatPanel& buildChatPanel(SceneObject& hud, Camera* sceneCamera) {
    // The panel's width at this screen: from the left margin to its right edge.
    const glm::ivec2 screen = Display::screenSize();
    // The interface counts 720 units from top to bottom, so its width follows from the aspect:
    // 1920 x 1080 gives 1280, and the panel 1280 * 0.35 = 448 less the left margin. A screen
    // height of zero would mean a division by zero and takes 1280 instead.
    const float rootWidth = screen.y > 0 ? 720.f * static_cast<float>(screen.x) / static_cast<float>(screen.y) : 1280;
    const float width = rootWidth * 0.35f - Space::kMargin;

    SceneObject& o = Engine::createObject("ChatPanel", &hud);
    auto& bounds = o.addComponent<Widget>();
    bounds.setAnchorToSafeArea(true);
    // Each pair is a share of the parent and an offset in units, in the order left, right, bottom,
    // top. The 0.35 here and the one in the width above must change together, because the tabs and
    // the input field are sized from that width.
    bounds.setAnchors({0, Space::kMargin}, {0.35f, 0}, {0, Space::kMargin + openButtonLift}, {1, -topClearance});
    PanelPart back = panel(o, "Frame", {width, 400});
    back.area->anchorFill(0);

    // The close button and three gaps are taken off first, and the two tabs share the rest
    // equally.
    const float tabWidth = (width - closeSize - 3 * Space::kSmall) / 2;
    // Narrow tabs keep their names and leave out the icons.
    const std::vector<std::string> roomIcons =
        tabWidth >= minTabWidthWithIcon ? std::vector<std::string>{"public", "flag"} : std::vector<std::string>{};
    TabRowPart rooms =
        tabRow(o, "Rooms", {ML::Text("chat_globalRoom"), ML::Text("chat_countryRoom")}, roomIcons, tabWidth, 0);
    for (auto& tab : rooms.tabs)
        tab.setSize({tabWidth, headerHeight});
    auto& roomsWidget = *rooms.object->getComponent<Widget>();
    roomsWidget.setAnchors({0, Space::kSmall}, {1, -closeSize - 2 * Space::kSmall}, {1, -headerHeight - Space::kSmall},
                           {1, -Space::kSmall});
    ButtonPart close = iconButton(o, "Hide", "close", "", {closeSize, closeSize});
    close.area->setAnchors({1, -closeSize - Space::kSmall}, {1, -Space::kSmall}, {1, -closeSize - Space::kSmall},
                           {1, -Space::kSmall});

    auto& view = Engine::createObject("List", &o).addComponent<ScrollView>();
    view.setAnchors({0, Space::kSmall}, {1, -Space::kSmall}, {0, inputRowHeight + 2 * Space::kSmall},
                    {1, -headerHeight - 2 * Space::kSmall});
    view.setRaycastTarget(true);

    TextInputPart in = textInput(o, "Input", width - sendSize - 3 * Space::kSmall, ML::Text("chat_inputHint"));
    in.input->setMaxLength(200);
    place(*in.object, -width / 2 + Space::kSmall + (width - sendSize - 3 * Space::kSmall) / 2, 0);
    // The field is 48 units high in a row of 64, which leaves 8 below and 8 above. Its right end
    // stops one gap short of the send button.
    in.object->getComponent<Widget>()->setAnchors(
        {0, Space::kSmall}, {0, Space::kSmall + width - sendSize - 3 * Space::kSmall},
        {0, Space::kSmall + (inputRowHeight - 48) / 2}, {0, Space::kSmall + (inputRowHeight + 48) / 2});
    ButtonPart send = iconButton(o, "Send", "send", "", {sendSize, sendSize});
    send.setKind(ButtonKind::Primary);
    send.area->setAnchors({1, -sendSize - Space::kSmall}, {1, -Space::kSmall}, {0, Space::kSmall},
                          {0, Space::kSmall + sendSize});

    // Switched off before the component is added, so that its creation waits for the first
    // opening, when the fields below are already set.
    o.setActive(false);
    auto& chat = o.addComponent<Ngui_Administration_ChatPanel>();
    chat.bounds = &bounds;
    // Without a camera no view is shifted and no backdrop is made.
    if (sceneCamera) {
        chat.allShiftedCameras.emplace_back(sceneCamera);
        // The strip the shifted view leaves beside the panel is cleared to the scene's own background; it comes
        // and goes with the panel.
        auto& strip = Engine::createObject("Backdrop", &o).addComponent<Camera>();
        strip.setRect({0, 0, Ngui_Administration_ChatPanel::cameraLeftEdge, 1});
        strip.setBackgroundColor(sceneCamera->backgroundColor());
        // An empty mask draws no objects, so this camera only clears its rectangle. Its depth, one
        // above the scene camera's, makes it render after that one.
        strip.setCullingMask(0);
        strip.setDepth(sceneCamera->depth() + 1);
    }
    // The tabs come back in the order of the names given to tabRow: 0 is the global room, 1 the
    // country's.
    chat.globalChatButton = &delegateOn(rooms.tabs[0]);
    chat.countryChatButton = &delegateOn(rooms.tabs[1]);
    chat.input = in.input;
    chat.sendButton = &delegateOn(send);
    chat.hideChatPanelButton = &delegateOn(close);
    chat.scrollView = &view;
    chat.dragScrollViewWidget = &view;
    chat.chatPostTemplate = chatRow(false);
    chat.chatPostTemplate_systemPost = chatRow(true);
    return chat;
}

void buildOpenChatButton(SceneObject& hud, NetAdministrationControls& controls, Ngui_Administration_ChatPanel& panel) {
    Widget& openArea = area(hud, "Chat", {0, 0}, openButtonSize, {Space::kMargin, Space::kMargin + openButtonLift});
    ButtonPart open = iconButton(openArea.object(), "Open", "chat", ML::Text("chat_open"), openButtonSize);
    auto& opener = open.object->addComponent<Ngui_Administration_OpenChatButton>();
    opener.chatPanel = &panel;
    Ref<Ngui_Administration_OpenChatButton> openRef(&opener);
    open.button->clicked().connectForever([openRef] {
        if (openRef) openRef->OnClick();
    });
    // The controller gets the whole area, not the button inside it, so switching that object off
    // takes everything in it along.
    controls.openChatButton = &openArea.object();
}

} // namespace zq
