#pragma once
// Byte encodings of the published standards: MD5, Base64 and the percent escapes of URIs (RFC 3986).
// Engine-free: the local server builds it in too.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zq::Encoding {

using Md5Digest = std::array<uint8_t, 16>;

Md5Digest md5(std::string_view bytes);
std::string md5Hex(std::string_view bytes);

// Standard Base64 with "=" padding.
std::string base64Encode(std::string_view bytes);
// Standard Base64, padding optional; none for text that is not Base64.
std::optional<std::string> base64Decode(std::string_view text);

// The data escape of RFC 3986: every byte but the unreserved characters (letters, digits, "-", ".", "_", "~")
// becomes "%XX" with upper-case hex. UTF-8 text is escaped byte by byte.
std::string urlEscape(std::string_view text);
// Turns "%XX" back into bytes ("+" stays "+"); a "%" without two hex digits stays as it is.
std::string urlUnescape(std::string_view text);

// The normalised form of an absolute URI without a fragment: every byte that may not stand in one (controls,
// space, non-ASCII, "\"", "<", ">", "\\", "^", "`", "{", "|", "}", "#", and "%" without two hex digits) is
// percent-encoded; escapes already present and the reserved characters stay. The text signed is the text sent.
std::string normaliseUri(std::string_view uri);

} // namespace zq::Encoding
