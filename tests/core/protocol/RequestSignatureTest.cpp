/*
 * Checks the signature that ends a request address and the encodings it is built from.
 * RequestSignature::sign takes the full address, the length of its scheme and host part, and the
 * key, then returns the escaped address with cmd_id added; verify repeats the calculation on the
 * path and query alone. The tests use fixed expected values as well as round trips, because a
 * mistake made equally in sign and verify would pass a round trip.
 */
#include <gtest/gtest.h>

#include "core/protocol/RequestSignature.h"
#include "platform/net/Encoding.h"

namespace zq {
namespace {

constexpr std::string_view origin = "https://play.example.test";
constexpr std::string_view secret = "s3cr3tK9";

// Expected values computed apart from this code: the salted text through `openssl md5 -binary`, bytes 2..7,
// `base64`, then the URL-safe replacements.
TEST(RequestSignature, MatchesIndependentlyComputedVectors) {
    struct Case {
        std::string query;
        std::string expected;
    };
    const Case cases[] = {
        {"?app_setting_get_list=1&app_version=100", "JDYvsh2e"},
        {"?app_setting_get_list=1&app_version=105", "f-csTDM_"}, // "+" and "/" in the Base64
        {"?player_create=1&name=J\xC3\xBCrgen K&app_version=100&session_id=abc", "V2VqTUuC"},
    };
    for (const Case& c : cases) {
        // The origin's length tells sign where the path begins.
        std::string signedUrl =
            RequestSignature::sign(std::string(origin) + "/req.php" + c.query, origin.size(), secret);
        // Six bytes make exactly eight Base64 characters, so no "=" padding ever ends up in the
        // address.
        EXPECT_TRUE(signedUrl.ends_with("&cmd_id=" + c.expected)) << signedUrl;
    }
}

TEST(RequestSignature, SignsWhatIsSentAndNotTheHost) {
    // The numbers 14 and 21 are the lengths of scheme, host and port. Passing a wrong length would
    // move the start of the signed text.
    std::string a = RequestSignature::sign("https://a.test/req.php?x=1 2", 14, secret);
    std::string b = RequestSignature::sign("http://127.0.0.1:8080/req.php?x=1 2", 21, secret);
    EXPECT_EQ(a.substr(0, a.find("&cmd_id=")), "https://a.test/req.php?x=1%202");
    // Path and query are equal while scheme, host and port differ, so both signatures must match.
    EXPECT_EQ(a.substr(a.find("&cmd_id=")), b.substr(b.find("&cmd_id=")));
    EXPECT_EQ(a.find(secret), std::string::npos);
}

TEST(RequestSignature, VerifiesTheSentPathAndQuery) {
    std::string sent = RequestSignature::sign("http://127.0.0.1:9/req.php?net_get_for_maintenance=1&id=7", 18, secret);
    // Drops the 18 characters of the origin, which leaves the part that verify works on.
    std::string pathAndQuery = sent.substr(18);
    EXPECT_TRUE(RequestSignature::verify(pathAndQuery, secret));
    EXPECT_FALSE(RequestSignature::verify(pathAndQuery, "otherKey"));
    std::string tampered = pathAndQuery;
    // The first match is the parameter itself, as the signature stands behind it. The length stays
    // the same, so only the changed digit can make the check fail.
    tampered.replace(tampered.find("id=7"), 4, "id=8");
    EXPECT_FALSE(RequestSignature::verify(tampered, secret));
    // A missing signature and an empty text count as failed checks and raise no exception.
    EXPECT_FALSE(RequestSignature::verify("/req.php?x=1", secret));
    EXPECT_FALSE(RequestSignature::verify("", secret));
}

TEST(Encoding, KnownValues) {
    EXPECT_EQ(Encoding::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    // This is the salted text of the first vector above: the key stands inside it, after the tenth
    // character. Bytes 2 to 7 of the digest are 24 36 2f b2 1d 9e, and their Base64 form is
    // JDYvsh2e, the expected signature.
    EXPECT_EQ(Encoding::md5Hex("/req.php?as3cr3tK9pp_setting_get_list=1&app_version=100"),
              "f24324362fb21d9edee918d339e5459a");
    EXPECT_EQ(Encoding::base64Encode(""), "");
    EXPECT_EQ(Encoding::base64Encode("f"), "Zg==");
    EXPECT_EQ(Encoding::base64Encode("foobar"), "Zm9vYmFy");
    EXPECT_EQ(Encoding::base64Decode("Zm9vYg=="), "foob");
    // Missing padding is accepted and gives the same result as the padded form.
    EXPECT_EQ(Encoding::base64Decode("Zm9vYg"), "foob");
    EXPECT_EQ(Encoding::base64Decode("Zm9vYmFy"), "foobar");
    // Invalid input gives no value, which keeps it apart from a valid text that decodes to
    // nothing.
    EXPECT_EQ(Encoding::base64Decode("not base64!"), std::nullopt);
}

TEST(Encoding, UrlEscapesRoundTrip) {
    const std::string text = "a b&c=d/e?f#g%h+i~j.k_l-m\xC3\xA9\x01;@,";
    // Letters, digits and "~", ".", "_", "-" stay as they are. Everything else is escaped byte by
    // byte, so the two-byte letter becomes %C3%A9.
    EXPECT_EQ(Encoding::urlEscape(text), "a%20b%26c%3Dd%2Fe%3Ff%23g%25h%2Bi~j.k_l-m%C3%A9%01%3B%40%2C");
    EXPECT_EQ(Encoding::urlUnescape(Encoding::urlEscape(text)), text);
    // A "%" without two hex digits behind it is kept as plain text, so unescaping never fails or
    // loses characters on such input.
    EXPECT_EQ(Encoding::urlUnescape("100%"), "100%");
    EXPECT_EQ(Encoding::urlUnescape("%zz%4"), "%zz%4");
}

TEST(Encoding, NormalisesOnlyWhatMayNotStandInAnAddress) {
    // The escape %2F that is already there must not become %252F, and delimiters such as ";" and
    // "," stay readable.
    EXPECT_EQ(Encoding::normaliseUri("https://h.test/req.php?a=1&b=%2F;c,d@e:f*g!h"),
              "https://h.test/req.php?a=1&b=%2F;c,d@e:f*g!h");
    // A "%" that begins no valid escape is itself escaped: "%x" becomes %25x and "%4G" becomes
    // %254G. "#" is escaped as well, or the rest would count as a fragment.
    EXPECT_EQ(Encoding::normaliseUri("https://h.test/req.php?p=1|2 3\"<>{}^`\\#%x%4G\xC3\xA9"),
              "https://h.test/req.php?p=1%7C2%203%22%3C%3E%7B%7D%5E%60%5C%23%25x%254G%C3%A9");
    std::string once = Encoding::normaliseUri("https://h.test/req.php?q=a b");
    // A second pass must change nothing, so an address that has already been normalised can go
    // through again.
    EXPECT_EQ(Encoding::normaliseUri(once), once);
}

} // namespace
} // namespace zq
