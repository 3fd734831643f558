#pragma once
// The signature of a game-server request, shared by the client and the local server. It is the MD5 of the
// address's path and query with the 8-character secret inserted after the 10th character (just after the first
// letter of the command: "/req.php?a" + secret + "pp_setting..."); digest bytes 2 to 7 travel as URL-safe Base64
// in the last parameter, "&cmd_id=". The secret itself never travels.
#include <cstddef>
#include <string>
#include <string_view>

namespace zq::RequestSignature {

inline constexpr std::string_view parameter = "&cmd_id=";
inline constexpr size_t secretOffset = 10;

// "=" -> ".", "+" -> "-", "/" -> "_".
std::string base64ToUrl(std::string_view base64);

// The 8-character signature of a path and query (which begins with "/req.php?").
std::string compute(std::string_view pathAndQuery, std::string_view secret);

// The signed address: the address normalised (see Encoding::normaliseUri), then "&cmd_id=" and the signature of
// everything after its first `originLength` characters (the scheme and host). The result is what is sent.
std::string sign(std::string_view url, size_t originLength, std::string_view secret);

// Whether a received path and query (exactly as sent) ends in the right "&cmd_id=" for the rest of it.
bool verify(std::string_view pathAndQuery, std::string_view secret);

} // namespace zq::RequestSignature
