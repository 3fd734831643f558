/*
 * Converts bytes to and from text forms: MD5 digests, Base64 and URI percent escapes. OpenSSL
 * computes the digest and the Base64, while the escapes are built here on small helpers that
 * classify bytes and read or write hex digits. No function keeps state between calls, so they can
 * be called in any order.
 */
#include "platform/net/Encoding.h"

#include <openssl/evp.h>
#include <stdexcept>

namespace zq::Encoding {

namespace {

constexpr char hexDigits[] = "0123456789ABCDEF";

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

bool isReserved(unsigned char c) {
    switch (c) {
    case ':':
    case '/':
    case '?':
    case '#':
    case '[':
    case ']':
    case '@':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
        return true;
    default:
        return false;
    }
}

// Takes either letter case; -1 marks a character that is no hex digit, which callers rule out
// before combining two values.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The parameter is unsigned because a negative char would index before the table.
void appendEscaped(std::string& out, unsigned char c) {
    out += '%';
    out += hexDigits[c >> 4];
    out += hexDigits[c & 0xF];
}

} // namespace

Md5Digest md5(std::string_view bytes) {
    Md5Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_md5(), nullptr) != 1 || size != digest.size())
        throw std::runtime_error("MD5 is not available");
    return digest;
}

std::string md5Hex(std::string_view bytes) {
    std::string out;
    for (uint8_t b : md5(bytes)) {
        // The table is upper case for the percent escapes, so the digest lowers each digit.
        out += static_cast<char>(std::tolower(hexDigits[b >> 4]));
        out += static_cast<char>(std::tolower(hexDigits[b & 0xF]));
    }
    return out;
}

std::string base64Encode(std::string_view bytes) {
    // Each started group of three bytes takes four characters: 4 bytes give 4 * ((4 + 2) / 3) = 8.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                  reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(static_cast<size_t>(written));
    return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
    std::string padded(text);
    while (padded.size() % 4 != 0)
        padded += '=';
    // EVP_DecodeBlock counts each "=" as a zero byte, so these are cut off afterwards: "QQ"
    // becomes "QQ==", decodes to 3 bytes and loses 2, leaving "A".
    size_t padding = 0;
    for (size_t i = padded.size(); i > 0 && padded[i - 1] == '=' && padding < 2; --i)
        ++padding;
    std::string out(padded.size() / 4 * 3, '\0');
    int written =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                        reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
    if (written < 0 || static_cast<size_t>(written) < padding) return std::nullopt;
    out.resize(static_cast<size_t>(written) - padding);
    return out;
}

std::string urlEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c))
            out += ch;
        else
            appendEscaped(out, c);
    }
    return out;
}

std::string urlUnescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // "%41" gives 4 * 16 + 1 = 65, an "A". Decoded bytes are not read again, so "%2541" ends
        // as "%41".
        if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 && hexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string normaliseUri(std::string_view uri) {
    std::string out;
    out.reserve(uri.size() + uri.size() / 4);
    for (size_t i = 0; i < uri.size(); ++i) {
        auto c = static_cast<unsigned char>(uri[i]);
        if (c == '%') {
            // Only the "%" is copied here; its digits pass as unreserved characters in the next
            // rounds. "%zz" becomes "%25zz", and normalising a result again leaves it unchanged.
            if (i + 2 < uri.size() && hexValue(uri[i + 1]) >= 0 && hexValue(uri[i + 2]) >= 0)
                out += uri[i];
            else
                appendEscaped(out, c);
            continue;
        }
        // An address here never has a fragment: a "#" would cut it short of what was signed.
        if (isUnreserved(c) || (isReserved(c) && c != '#'))
            out += static_cast<char>(c);
        else
            appendEscaped(out, c);
    }
    return out;
}

} // namespace zq::Encoding
