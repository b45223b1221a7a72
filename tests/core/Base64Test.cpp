/*
 * Checks the Base64 codec in both directions with known pairs, and checks that text which breaks
 * the strict form is refused rather than repaired.
 */
#include "core/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hh::Base64;

namespace {

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

}  // namespace

TEST(Base64, EncodesAndDecodesTheStandardVectors) {
    const struct {
        const char* plain;
        const char* text;
    } cases[] = {{"", ""},
                 {"f", "Zg=="},
                 {"fo", "Zm8="},
                 {"foo", "Zm9v"},
                 {"foob", "Zm9vYg=="},
                 {"fooba", "Zm9vYmE="},
                 {"foobar", "Zm9vYmFy"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plain);
        EXPECT_EQ(Base64::Encode(Bytes(c.plain)), c.text);
        std::vector<std::uint8_t> decoded;
        ASSERT_TRUE(Base64::Decode(c.text, decoded));
        EXPECT_EQ(decoded, Bytes(c.plain));
    }
}

TEST(Base64, UsesPlusAndSlashForTheLastTwoDigits) {
    // These 24 bits split into 111110 111111 111110 111111, which are 62, 63, 62 and 63, the two
    // digits where the standard and the URL-safe alphabets differ.
    const std::vector<std::uint8_t> bytes{0xFB, 0xFF, 0xBF};
    EXPECT_EQ(Base64::Encode(bytes), "+/+/");
    std::vector<std::uint8_t> decoded;
    ASSERT_TRUE(Base64::Decode("+/+/", decoded));
    EXPECT_EQ(decoded, bytes);
}

TEST(Base64, RefusesTextThatIsNotBase64) {
    const char* cases[] = {
        "Zm9",       // length not a multiple of 4
        "Zm9v\n",    // line break
        "Zm-v",      // URL-safe alphabet
        "Zm9 ",      // space
        "Zg==Zm9v",  // padding before the end
        "Z===",      // a single digit cannot make a byte
        "Zm=v",      // padding inside the last group
        "====",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Starting with bytes in the output shows that a failed Decode empties it, so a caller
        // cannot take old bytes for a result.
        std::vector<std::uint8_t> decoded{1, 2, 3};
        EXPECT_FALSE(Base64::Decode(text, decoded));
        EXPECT_TRUE(decoded.empty());
    }
}
