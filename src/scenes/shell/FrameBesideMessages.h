#pragma once
// Keeps a network clear of the messages at the left of the screen (Ada's in the tutorials, a mission's people in
// its hack, the missions' announcements on the player's own network): whenever the orbit camera has just been aimed at
// the network (a reset, or the fight's own framing), it aims beside it instead and backs off if need be, so that the
// network stands in the middle of the part of the screen the messages leave free, as the view will show it once it has
// settled. It follows the network a while as its nodes find their places (and again when they move on), until the
// player moves the view.
#include <cmath>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace zq {

class CameraManipulation_final01;
class SceneObject;
class Widget;

class FrameBesideMessages : public Component {
public:
    // The messages' area.
    Ref<Widget> messages;
    // Whether the scene speaks to the player at all; a scene that does not keeps the camera's own framing.
    std::function<bool()> speaks = [] { return true; };
    // Room kept free on either side of the outermost nodes, in pixels of the reference height: beside the
    // messages, enough for a node's ring menu.
    float sideRoom = 90, messagesRoom = 150;
    // The head-up display's rows at the top and at the bottom (with the labels under the nodes), in pixels of the
    // reference height.
    float topRoom = 140, bottomRoom = 170;
    // How much farther than the camera's own framing distance the view may back off.
    float farthestBackOff = 1.2f;
    // Only the nodes level with the messages shown keep clear of them, and a network none of whose nodes is
    // keeps the camera's own framing (a hack, framed whole between its panels); otherwise the whole network stands
    // beside the messages' area.
    bool besideShownOnly = false;
    // How often and how long after a reset or a new node the framing follows the nodes, seconds: not for ever,
    // so that the view holds still for the steps that ask the player to move it.
    float followEvery = 0.5f, followFor = 8;
    // The messages come and go at any time (the player's own network): the framing follows them whenever the view
    // is as it was last framed, holds still behind an open window and in rebuild mode, and leaves a view the player
    // has moved or pressed alone, also when a node is built or goes.
    bool followMessages = false;

    // The administration tutorials' framing beside the messages of the shell's window layer, and a hack's:
    // between the fight's top panels and its program strip, with room to back off further, since a hack's nodes
    // are drawn larger. None when the layer holds no messages.
    static FrameBesideMessages* Place(SceneObject* windows);
    static FrameBesideMessages* PlaceInFight(SceneObject* windows, std::function<bool()> speaks = {});
    // The player's own network: the nodes level with the messages shown stand beside them, the camera's own
    // framing stands while none shows.
    static FrameBesideMessages* PlaceInAdministration(SceneObject* windows);
    // A screen nearer square than wide (4:3): the messages are narrower there, and a grown network backs off a
    // little into the haze to stand beside them.
    static bool NarrowScreen();

protected:
    void lateFrame() override;

private:
    glm::vec3 aimed{NAN}, aimedPose{NAN}, resetTarget{0}, resetCentre{0}, framedCentre{0};
    float resetZoom = 0;
    double nextLook = 0, followUntil = 0;
    size_t framedNodes = 0;
    // The messages' band when the view was last framed (followMessages).
    std::optional<glm::vec2> framedBand;
    // A hack opens on its network framed: the first framing is taken at once.
    bool jumpToFirst = false, framedOnce = false;
    // The player has pressed on the view since the camera last aimed itself (followMessages).
    bool pressedSinceReset = false;

    // The target and distance that frame the network in the free part of the screen, from the camera's own.
    std::optional<std::pair<glm::vec3, float>> framing(const CameraManipulation_final01& cam) const;
    // The height the shown messages take, from their lowest bottom to their highest top in normalised device
    // units (-1 bottom, 1 top); empty when none shows.
    std::optional<glm::vec2> shownBand(glm::vec2 screen) const;
};

} // namespace zq
