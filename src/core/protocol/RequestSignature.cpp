/*
 * Signs outgoing addresses and checks received ones with one shared routine. sign normalises the
 * address, drops the origin, has compute hash the rest with the secret and appends the result;
 * verify splits the parameter off and computes again.
 */
#include "core/protocol/RequestSignature.h"

#include <algorithm>

#include "platform/net/Encoding.h"

namespace zq::RequestSignature {

namespace {
// The digest bytes that travel: d[2] to d[7].
constexpr size_t digestFirst = 2;
// Six bytes are 48 bits, so Base64 gives exactly 8 characters and no padding.
constexpr size_t digestCount = 6;
} // namespace

std::string base64ToUrl(std::string_view base64) {
    std::string out(base64);
    for (char& c : out) {
        if (c == '=')
            c = '.';
        else if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return out;
}

std::string compute(std::string_view pathAndQuery, std::string_view secret) {
    std::string salted;
    salted.reserve(pathAndQuery.size() + secret.size());
    // A text shorter than the offset gets the secret at its end, as substr would throw beyond it.
    size_t cut = std::min(secretOffset, pathAndQuery.size());
    salted.append(pathAndQuery.substr(0, cut));
    salted.append(secret);
    salted.append(pathAndQuery.substr(cut));
    Encoding::Md5Digest digest = Encoding::md5(salted);
    std::string_view part(reinterpret_cast<const char*>(digest.data()) + digestFirst, digestCount);
    return base64ToUrl(Encoding::base64Encode(part));
}

std::string sign(std::string_view url, size_t originLength, std::string_view secret) {
    // Normalised before hashing, because verify hashes the text as it arrives.
    std::string normalised = Encoding::normaliseUri(url);
    std::string_view pathAndQuery = std::string_view(normalised).substr(std::min(originLength, normalised.size()));
    std::string signature = compute(pathAndQuery, secret);
    normalised.append(parameter);
    normalised.append(signature);
    return normalised;
}

bool verify(std::string_view pathAndQuery, std::string_view secret) {
    // The last occurrence counts; an earlier one belongs to the signed text.
    size_t at = pathAndQuery.rfind(parameter);
    if (at == std::string_view::npos) return false;
    std::string_view given = pathAndQuery.substr(at + parameter.size());
    return given == compute(pathAndQuery.substr(0, at), secret);
}

} // namespace zq::RequestSignature
