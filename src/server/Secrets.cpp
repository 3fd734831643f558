/*
 * Draws random text from OpenSSL's generator, and hashes and compares secrets. randomFrom and
 * randomSalt both go through randomBytes, which throws instead of handing back a buffer that was
 * not filled, while salts and digests share one lowercase hex form.
 */
#include "server/Secrets.h"

#include <array>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <stdexcept>

namespace zq::server::Secrets {

namespace {
void randomBytes(unsigned char* out, size_t n) {
    if (RAND_bytes(out, static_cast<int>(n)) != 1) throw std::runtime_error("the secure random source failed");
}

std::string hex(const unsigned char* bytes, size_t n) {
    static const char digits[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += digits[bytes[i] >> 4];
        s += digits[bytes[i] & 15];
    }
    return s;
}
} // namespace

std::string randomFrom(std::string_view alphabet, size_t length) {
    if (alphabet.empty() || alphabet.size() > 256) throw std::invalid_argument("an alphabet of 1 to 256 characters");
    // Bytes from the largest multiple of the alphabet's size up are drawn again, so every character is equally
    // likely.
    const unsigned limit = 256 - 256 % static_cast<unsigned>(alphabet.size());
    std::string out;
    // Each round draws 32 bytes and drops those at or above the limit, so several rounds may be
    // needed. With 62 characters the limit is 256 - 8 = 248: bytes 0 to 247 hit each character
    // four times, and 248 to 255 are skipped.
    while (out.size() < length) {
        std::array<unsigned char, 32> buf{};
        randomBytes(buf.data(), buf.size());
        for (unsigned char b : buf)
            if (b < limit && out.size() < length) out += alphabet[b % alphabet.size()];
    }
    return out;
}

std::string randomAlphanumeric(size_t length) {
    return randomFrom("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", length);
}

std::string randomSalt() {
    std::array<unsigned char, 16> buf{};
    randomBytes(buf.data(), buf.size());
    return hex(buf.data(), buf.size());
}

std::string hash(std::string_view salt, std::string_view secret) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    // The chain stops at the first step that fails, a null context included; the context is freed
    // before the throw, so a failure leaks nothing.
    bool ok = ctx && EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr) == 1 &&
              EVP_DigestUpdate(ctx, salt.data(), salt.size()) == 1 &&
              EVP_DigestUpdate(ctx, secret.data(), secret.size()) == 1 &&
              EVP_DigestFinal_ex(ctx, digest.data(), &length) == 1;
    EVP_MD_CTX_free(ctx);
    if (!ok) throw std::runtime_error("hashing failed");
    return hex(digest.data(), length);
}

bool equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Gathers the differing bits of every byte pair instead of returning at the first mismatch,
    // which would make the time depend on its position.
    unsigned char diff = 0;
    for (size_t i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace zq::server::Secrets
