#pragma once
// The fade with which the login scenes hand over to the game: the panel's alpha falls from 1 to 0 at the end of
// every frame, over `seconds` of game time.
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace zq {

class Widget;

Routine FadeOutForGame(Ref<Widget> panel, float seconds);

} // namespace zq
