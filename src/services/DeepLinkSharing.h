#pragma once
// The links a player shares: a replay link lets the receiver watch one recorded fight, a simulation link run a
// test hack against the sharer's network for a limited time. The number a link carries is mixed with the link
// time and a random number, its shared leading digits travel once, and a check number guards it, so that a
// hand-edited link is refused.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace zq {

class DeepLinkSharing {
public:
    // The host of the game's web pages, which opens the game at the page's path.
    static inline const std::string deepLinkHost = "play.zerlinq.net";
    static inline const std::string shareReplayUrl =
        "https://" + deepLinkHost + "/view_replay.php?r=%1%&t=%2%&c=%3%&q=%4%&s=%5%";
    static inline const std::string shareSimulationLinkUrl =
        "https://" + deepLinkHost + "/simlink.php?p=%1%&t=%2%&c=%3%&q=%4%&s=%5%";

    // Puts the link on the clipboard (this desktop's share sheet) and says so.
    static void ShareReplayUrl(int64_t replayId);
    static void ShareSimulationLinkUrl();
    // The rest of the encoded number, the rest of the link time reversed, their common leading digits, the random
    // number and the check number.
    static std::array<std::string, 5> EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(int64_t value,
                                                                                               int64_t timestamp);
    // The value and the link time; none when the check number does not match or a part is no number.
    static std::optional<std::pair<int64_t, int64_t>>
    DecodeValueTimestamp(const std::string& trimmedEncodedValue, const std::string& trimmedTimestampReversed,
                         const std::string& commonPart, const std::string& randStr, const std::string& checksumStr);
    static int64_t GetCurrentTimeMillis();
    // The sum of the decimal digits; 0 for 0 or less.
    static int64_t CalculateChecksum(int64_t value);
    static std::string ReverseString(const std::string& str);

private:
    static int64_t CheckNumber(int64_t value);
    static std::string Link(const std::string& pattern, int64_t value);
};

} // namespace zq
