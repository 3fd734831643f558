// A fight reply whose network text (node records, "@", the layout) is any text must build the fight or be
// refused, without harm. The rest of the reply is the recorded fight's.
#include <cstdint>
#include <string>

#include "FuzzGame.h"
#include "core/util/DelimitedText.h"
#include "network/model/NetBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string net(reinterpret_cast<const char*>(data), size);
    // The parser alone refuses with ParseError or reads.
    zq::fuzz::game();
    try {
        zq::NetBuilder::ParseNet(net);
    } catch (const zq::ParseError&) {}
    static const std::string rest = [] {
        const auto sections = zq::Delimited::split(zq::fuzz::recordedFight().replay, '@');
        std::string out;
        for (size_t i = 2; i < sections.size(); ++i)
            out += "@" + sections[i];
        return out;
    }();
    zq::fuzz::playFight(net + rest, 20);
    return 0;
}
