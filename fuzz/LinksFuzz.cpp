// Any link that opens the game must be taken or ignored without harm; a shared link's numbers read back as they
// were written.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzGame.h"
#include "services/DeepLinkSharing.h"
#include "services/DeepLinkingHandler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    zq::fuzz::game();
    if (size >= 8) {
        // A replay id or player id, and a link time in milliseconds, as a shared link carries them.
        uint32_t value = 0, time = 0;
        std::memcpy(&value, data, 4);
        std::memcpy(&time, data + 4, 4);
        const int64_t timestamp = int64_t{time} * 1000 + 1;
        const auto parts =
            zq::DeepLinkSharing::EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(value, timestamp);
        const auto decoded =
            zq::DeepLinkSharing::DecodeValueTimestamp(parts[0], parts[1], parts[2], parts[3], parts[4]);
        zq::fuzz::check(decoded && decoded->first == int64_t{value} && decoded->second == timestamp);
    }
    const std::string link(reinterpret_cast<const char*>(data), size);
    zq::DeepLinkingHandler::GetParamsDict(link);
    zq::DeepLinkingHandler::Instance_LinkActivated(link);
    for (int i = 0; i < 3; ++i)
        zq::fuzz::game().Frame();
    return 0;
}
