/*
 * Turns a number and the shifted clock time into five text parts, fills them into a page address
 * and puts that on the clipboard; the decoder takes the same five parts back to number and time.
 * Both directions share the constants and digit helpers below, so a change on one side must be
 * matched on the other. No state is kept between calls.
 */
#include "services/DeepLinkSharing.h"

#include <algorithm>

#include "core/state/PlayerInfo.h"
#include "core/text/ML.h"
#include "core/util/DelimitedText.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/input/Input.h"
#include "shell/ui/Ngui_GenericToastMessage.h"

namespace zq {

namespace {
// The scramblers. Every installation must use the same values: links made by one are read by the others.
constexpr int64_t linkTimeOffset = 1'187'346'520'913;
constexpr int64_t checkBase = 9'871;
constexpr int64_t checkModulus = 97;
constexpr int64_t checkMultiplier = 13;

// Takes plain digits alone: an empty text, a sign or a blank gives none before parseLong is
// reached.
std::optional<int64_t> number(const std::string& digits) {
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    return Delimited::parseLong(digits);
}
} // namespace

// The offset cancels out when two of these times are subtracted, as the age check of a simulation
// link does.
int64_t DeepLinkSharing::GetCurrentTimeMillis() {
    return Clock::unixMillis() + linkTimeOffset;
}

int64_t DeepLinkSharing::CalculateChecksum(int64_t value) {
    int64_t sum = 0;
    for (; value > 0; value /= 10)
        sum += value % 10;
    return sum;
}

// The remainder is at most 96, so the result lies between 8623 and 9871 and never carries a minus
// sign, which number() would refuse.
int64_t DeepLinkSharing::CheckNumber(int64_t value) {
    return checkBase - (CalculateChecksum(value) % checkModulus) * checkMultiplier;
}

std::string DeepLinkSharing::ReverseString(const std::string& str) {
    return {str.rbegin(), str.rend()};
}

std::array<std::string, 5>
DeepLinkSharing::EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(int64_t value, int64_t timestamp) {
    // With value 7, time 5012 and q 100, 5012 xor 107 is 5119. The shared "5" is split off,
    // leaving "119" and "012", which travels as "210"; the digit sum 16 gives the check number
    // 9871 - 16 * 13 = 9663.
    const int64_t q = Random::rangeInclusive(100, 999);
    const auto encoded = static_cast<int64_t>(static_cast<uint64_t>(timestamp) ^ static_cast<uint64_t>(value + q));
    std::string e = std::to_string(encoded), t = std::to_string(timestamp), common;
    size_t i = 0;
    while (i < t.size() && i < e.size() && e[i] == t[i])
        common += t[i++];
    return {e.substr(i), ReverseString(t.substr(i)), common, std::to_string(q), std::to_string(CheckNumber(encoded))};
}

std::optional<std::pair<int64_t, int64_t>>
DeepLinkSharing::DecodeValueTimestamp(const std::string& trimmedEncodedValue,
                                      const std::string& trimmedTimestampReversed, const std::string& commonPart,
                                      const std::string& randStr, const std::string& checksumStr) {
    const auto e = number(commonPart + trimmedEncodedValue);
    // The tail is turned round before the common digits go in front: "5" and "210" give 5012
    // again, zeros included.
    const auto t = number(commonPart + ReverseString(trimmedTimestampReversed));
    const auto q = number(randStr), s = number(checksumStr);
    if (!e || !t || !q || !s || CheckNumber(*e) != *s) return std::nullopt;
    return std::pair{static_cast<int64_t>(static_cast<uint64_t>(*e) ^ static_cast<uint64_t>(*t)) - *q, *t};
}

std::string DeepLinkSharing::Link(const std::string& pattern, int64_t value) {
    const auto parts = EncodeValueTimestamprevCommonpartRandomvaloffsetChecksum(value, GetCurrentTimeMillis());
    return ML::S(pattern, parts[0], parts[1], parts[2], parts[3], parts[4]);
}

void DeepLinkSharing::ShareReplayUrl(int64_t replayId) {
    Clipboard::setText(Link(shareReplayUrl, replayId));
    Ngui_GenericToastMessage::Display(ML::Text("share_replay_done"), Ngui_GenericToastMessage::ToastType::Info);
}

void DeepLinkSharing::ShareSimulationLinkUrl() {
    Clipboard::setText(Link(shareSimulationLinkUrl, PlayerInfo::playerId()));
    Ngui_GenericToastMessage::Display(ML::Text("share_simlink_done"), Ngui_GenericToastMessage::ToastType::Info);
}

} // namespace zq
