// A fight's reply (a live fight's or a replay's text) must build a fight or be refused, never harm the game; its
// recorded events must read back as they are written.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "core/util/DelimitedText.h"
#include "fight/ReplayEvent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // An event that reads writes the same text again, and that text reads as the same event.
    const auto sections = zq::Delimited::split(text, '@');
    for (const std::string& piece : zq::Delimited::split(sections.back(), ';')) {
        auto event = zq::ReplayEvent::CreateFromString(piece);
        if (!event) continue;
        const std::string written = event->ToString();
        auto again = zq::ReplayEvent::CreateFromString(written);
        zq::fuzz::check(again && again->ToString() == written && again->frame == event->frame &&
                        again->GetEventType() == event->GetEventType());
    }
    zq::fuzz::playFight(text, 60);
    return 0;
}
