#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/math/Random.h"
#include "platform/ui/RichText.h"
#include "UITestKit.h"

namespace hh {
namespace {

TEST(RichText, ReadsTagsAndCountsOnlyWhatIsShown) {
    struct Case {
        const char* text;
        const char* shown;
        int count;
    };
    // Counts are in characters, not bytes: the six Cyrillic letters take twelve bytes. A sprite
    // counts as one and appears as U+FFFC in the plain text; an invalid byte becomes U+FFFD.
    // Closing tags are dropped even if nothing is open, so "<color=#GG0000>x</color>" keeps its
    // broken opener but loses the closer: 15 + 1 = 16. The literal with "\xC3\x87" is split
    // because the following "a" is a hex digit and would be read as part of the escape.
    const Case cases[] = {
        {"Hello", "Hello", 5},
        {"<color=#FF0000>red</color> text", "red text", 8},
        {"<COLOR=#ff0000aa>x</Color>", "x", 1},
        {"<b>Bold</b> <size=40>big</size> <size=150%>x</size>", "Bold big x", 10},
        {"1 234 <sprite=0>", "1 234 \xEF\xBF\xBC", 7},
        {"<color=\"#00FF00\">q</color>", "q", 1},
        {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", 6},
        {"\xC3\x87"
         "a \xC3\xA9t\xC3\xA9",
         "\xC3\x87"
         "a \xC3\xA9t\xC3\xA9",
         6},
        {"line\r\nnext", "line\nnext", 9},
        // Broken or unknown tags stay as text.
        {"a < b", "a < b", 5},
        {"<unknown>x", "<unknown>x", 10},
        {"<color=#GG0000>x</color>", "<color=#GG0000>x", 16},
        {"<color=#FF00>x", "<color=#FF00>x", 14},
        {"<sprite=>", "<sprite=>", 9},
        {"<size=abc>", "<size=abc>", 10},
        {"<<b>>", "<>", 2},
        {"<", "<", 1},
        {"</b></color></size>", "", 0},
        {"\xFF", "\xEF\xBF\xBD", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<RichChar> chars = RichText::Parse(c.text);
        EXPECT_EQ(RichText::PlainText(chars), c.shown);
        EXPECT_EQ(RichText::CharacterCount(c.text), c.count);
    }
}

TEST(RichText, TagsSetColourWeightSizeAndSprites) {
    const std::vector<RichChar> chars = RichText::Parse(
        "<color=red><color=#10203080>a</color>b</color>c<b>d<size=50%>e</size></b><sprite=3>");
    // Six characters remain, a to e and the sprite, so the indices below follow that order.
    ASSERT_EQ(chars.size(), 6u);
    EXPECT_TRUE(chars[0].hasColor);
    EXPECT_EQ(chars[0].color, (Color{16 / 255.0f, 32 / 255.0f, 48 / 255.0f, 128 / 255.0f}));
    EXPECT_EQ(chars[1].color, Color::Hex(0xFF0000)) << "closing a colour returns to the one outside it";
    EXPECT_FALSE(chars[2].hasColor);
    EXPECT_TRUE(chars[3].bold);
    // Percentages are relative to the base size given: 50% of 40 is 20. After the closing tags the
    // sprite is back at 40 and no longer bold.
    EXPECT_FLOAT_EQ(chars[4].SizeFor(40.0f), 20.0f);
    EXPECT_TRUE(chars[4].bold);
    EXPECT_FLOAT_EQ(chars[5].SizeFor(40.0f), 40.0f);
    EXPECT_EQ(chars[5].sprite, 3);
    EXPECT_FALSE(chars[5].bold);
}

TEST(RichText, AnyBytesAtAllParseWithoutHarm) {
    const std::string pieces[] = {"<", ">", "/",    "color=", "#",    "FF", "sprite=", "size=", "b",
                                  "%", "+", "\xD0", "\x9F",   "\xFF", "\n", " ",       "a",     "="};
    // A fixed seed gives the same 500 texts in each run, so a failure can be repeated.
    Random::Seed(7);
    for (int round = 0; round < 500; ++round) {
        std::string text;
        const int n = Random::Range(0, 40);
        for (int i = 0; i < n; ++i) text += pieces[Random::Range(0, static_cast<int>(std::size(pieces)) - 1)];
        const std::vector<RichChar> chars = RichText::Parse(text);
        // A shown character uses up at least one input byte, so there can never be more characters
        // than bytes.
        ASSERT_LE(chars.size(), text.size()) << text;
        RichTextSettings s;
        s.width = 50;
        s.height = 50;
        const RichTextLayout layout = RichText::Layout(chars, s, test::FakeFont::Source());
        // Characters that find no room in the small rect, as well as spaces and line breaks, still
        // get a glyph; code that indexes glyphs by character depends on it.
        ASSERT_EQ(layout.glyphs.size(), chars.size());
    }
}

// Lines of a layout as text, for comparing.
std::vector<std::string> Lines(const std::string& text, const RichTextLayout& layout) {
    // Line bounds count characters, so the text is decoded before cutting. This works for texts
    // without tags, where character and code point indices are the same.
    const std::u32string all = RichText::DecodeUtf8(text);
    std::vector<std::string> out;
    for (const RichTextLine& l : layout.lines)
        out.push_back(
            RichText::EncodeUtf8(all.substr(static_cast<size_t>(l.first), static_cast<size_t>(l.end - l.first))));
    return out;
}

TEST(RichText, WrapsAtSpacesAndInsideWordsTooLongForALine) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
        std::vector<float> widths;  // without trailing spaces
    };
    // Size 10: every character is 5 units wide.
    const Case cases[] = {
        {"aaa bbb ccc", 100, {"aaa bbb ccc"}, {55}},
        {"aaa bbb ccc", 40, {"aaa bbb ", "ccc"}, {35, 15}},
        {"aaa bbb ccc", 20, {"aaa ", "bbb ", "ccc"}, {15, 15, 15}},
        {"aa bbbb", 25, {"aa ", "bbbb"}, {10, 20}},
        {"abcdefgh", 20, {"abcd", "efgh"}, {20, 20}},
        {"ab\ncd", 100, {"ab\n", "cd"}, {10, 10}},
        {"\xD0\x94\xD0\xB0 \xD0\xB4\xD0\xB0", 10, {"\xD0\x94\xD0\xB0 ", "\xD0\xB4\xD0\xB0"}, {10, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.text << " in " << c.width);
        RichTextSettings s;
        s.fontSize = 10;
        s.width = c.width;
        s.height = 100;
        const RichTextLayout layout = RichText::Layout(RichText::Parse(c.text), s, test::FakeFont::Source());
        EXPECT_EQ(Lines(c.text, layout), c.lines);
        ASSERT_EQ(layout.lines.size(), c.widths.size());
        for (size_t i = 0; i < c.widths.size(); ++i) EXPECT_FLOAT_EQ(layout.lines[i].width, c.widths[i]);
    }
}

TEST(RichText, AlignsLinesInsideTheRect) {
    struct Case {
        TextAlignH h;
        TextAlignV v;
        float penX, baseline;
    };
    // "ab" at size 10 is 10 wide and 10 high (ascent 8, descent 2), in a 100 x 50 rect.
    const Case cases[] = {
        {TextAlignH::Left, TextAlignV::Top, 0, 8},
        {TextAlignH::Center, TextAlignV::Middle, 45, 28},
        {TextAlignH::Right, TextAlignV::Bottom, 90, 48},
    };
    for (const Case& c : cases) {
        RichTextSettings s;
        s.fontSize = 10;
        s.width = 100;
        s.height = 50;
        s.alignH = c.h;
        s.alignV = c.v;
        const RichTextLayout layout = RichText::Layout(RichText::Parse("ab"), s, test::FakeFont::Source());
        EXPECT_FLOAT_EQ(layout.glyphs[0].penX, c.penX);
        EXPECT_FLOAT_EQ(layout.glyphs[0].baseline, c.baseline);
    }
}

TEST(RichText, SpritesStandOnTheBaselineAtTextHeightAndAutoSizeFindsTheLargestFit) {
    RichTextSettings s;
    s.fontSize = 20;
    s.width = 200;
    s.height = 100;
    const RichTextLayout coin = RichText::Layout(RichText::Parse("5 <sprite=0>"), s, test::FakeFont::Source());
    const RichGlyph& icon = coin.glyphs[2];
    EXPECT_EQ(icon.sprite, 0);
    // The ascent is 8 at size 10, hence 16 at size 20.
    EXPECT_NEAR(icon.h, 16.0f, 1.0f) << "about the ascent of the letters";
    EXPECT_GT(icon.y + icon.h, icon.baseline) << "dips a little under the baseline";
    EXPECT_LT(icon.y, icon.baseline);
    EXPECT_GE(icon.penX, coin.glyphs[1].penX + coin.glyphs[1].advance);

    s.fontSize = 40;
    s.width = 100;
    s.height = 30;
    const std::vector<RichChar> words = RichText::Parse("aaaa aaaa");
    // At size s the nine characters need 9 * s / 2 units, so one line fits up to about 22. Two
    // lines would have to share a height of 30 and need a smaller size still.
    const RichTextLayout fitted = RichText::LayoutAutoSize(words, s, 8, test::FakeFont::Source());
    EXPECT_TRUE(fitted.fits);
    EXPECT_LT(fitted.fontSize, 40.0f);
    // One size more must fail, which shows that the size found is the largest fit and not just
    // some size that fits.
    s.fontSize = fitted.fontSize + 1;
    EXPECT_FALSE(RichText::Layout(words, s, test::FakeFont::Source()).fits);
}

}  // namespace
}  // namespace hh
