#pragma once
// Readme boards: every player's short list of posts on the server, newest first, joined by U+0004. The owner
// writes, deletes and clears posts in the readme window; an attacker who still has a post on another player's
// board reads it in the access window. When someone else wrote the newest post since the owner last looked, the
// readme window opens by itself with the intruder title.
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Ref.h"
#include "shell/ui/NguiWindowManager.h"

namespace zq {

class Label;
class NetRequestException;
class SceneObject;
class ScrollView;
class TextInput;
class Ngui_Universal_DelegateButton;

namespace ReadmeBoard {
constexpr char kPostSeparator = '\x04';
// "ok" (an empty board) becomes empty, and a final ";" is dropped.
std::string FromReply(const std::string& reply);
// The board for one label: "@", ";" and "," turned back, each post's formatting closed, posts on their own lines.
std::string DisplayForm(const std::string& board);
// A post's text as it is stored: bad words masked, characters outside the basic plane and U+0004 removed.
std::string CleanPostText(const std::string& typed);
} // namespace ReadmeBoard

class Ngui_Admin_ReadmeItem : public Component {
public:
    Ref<Label> postContentLabel;
    Ref<Ngui_Universal_DelegateButton> removePostButton;
    // The drag handler that scrolls the window's list from the post.
    Ref<Component> dragScrollView;
    int postId = -1;
};

class Ngui_Administration_ReadmeWindow : public NguiWindow {
public:
    static constexpr int maxNotesSaved = 20;

    Ref<SceneObject> titleAdmin, titleIntruder;
    Ref<TextInput> readmeInput;
    Ref<Ngui_Universal_DelegateButton> submitButton, clearAllButton;
    Ref<ScrollView> scrollView;
    Ref<SceneObject> itemsParent;
    Engine::Template itemTemplate;
    glm::vec2 itemsOffset{0, 0};
    // The gap between two posts; each post stands under the one before it, whatever its height.
    float itemsSpacing = 5;
    std::string readmeContent;
    bool intruderAlert = false;
    std::vector<Ref<Ngui_Admin_ReadmeItem>> posts;

    static Ngui_Administration_ReadmeWindow* instance();
    // An empty array for a missing or empty text, else the text split at delim.
    static std::vector<std::string> MySplit(const std::string& s, char delim);

    void AdministrationLoaded(const std::string& boardSection);
    void RemovePost(int postId);
    void Submit();
    void ClearAll();
    void Hide() override;
    void Refresh(bool calledInternally) override;

protected:
    void start() override;
    void onEnable() override { Refresh(true); }

private:
    void RebuildItems();
    // Makes the items of the posts from `first` on, below those that stay.
    void CreateItems(size_t first);
    void SendBoard();
};

class Ngui_Administration_ReadmeAccessWindow : public NguiWindow {
public:
    Ref<Label> title, readmeContentLabel;
    Ref<ScrollView> scrollView;
    bool readmeReady = false;
    std::string readmeContent;
    static inline int targetPlayerId = -1;
    int targetPlayerInLoading = -1;

    static Ngui_Administration_ReadmeAccessWindow* instance();
    // Sets the title of the scene's access window.
    static void setTargetPlayerAlias(const std::string& alias);

    void Refresh(bool calledInternally) override;
    void ProcessNetResult_GetReadme(const std::string& res, const NetRequestException* exc, int forPlayer);

protected:
    void onEnable() override { Refresh(true); }

private:
    void ShowState();
};

} // namespace zq
