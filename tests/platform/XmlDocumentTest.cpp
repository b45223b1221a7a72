/*
 * Parses short XML texts and checks the elements, the error messages and the decoded text that
 * XmlDocument hands out. A failed parse still leaves the elements read before the error, and a
 * lookup that finds nothing gives an empty element instead of stopping the caller.
 */
#include "platform/files/XmlDocument.h"

#include <gtest/gtest.h>

using hh::XmlDocument;

TEST(XmlDocument, ReadsElementsAttributesTextAndLines) {
    XmlDocument doc;
    ASSERT_TRUE(
        doc.Parse("<?xml version=\"1.0\"?>\n"
                  "<map w=\"12\" h=\"x\" scale=\"1.5\">\n"
                  "  <layer name=\"ground\"><![CDATA[1,2]]>3</layer>\n"
                  "  <note>Straße</note>\n"
                  "  <layer name=\"sky\"/>\n"
                  "</map>\n"));
    XmlDocument::Element map = doc.Root();
    EXPECT_EQ(map.Name(), "map");
    EXPECT_EQ(map.Line(), 2);
    EXPECT_EQ(map.AttributeInt("w"), 12);
    EXPECT_EQ(map.AttributeInt("h", -1), -1);  // not a number
    EXPECT_FLOAT_EQ(map.AttributeFloat("scale"), 1.5f);
    EXPECT_EQ(map.Attribute("missing", "none"), "none");
    EXPECT_FALSE(map.HasAttribute("missing"));

    std::vector<XmlDocument::Element> layers = map.Children("layer");
    ASSERT_EQ(layers.size(), 2u);
    // The CDATA section and the plain text after it are joined into one string.
    EXPECT_EQ(layers[0].Text(), "1,23");
    EXPECT_EQ(layers[1].Attribute("name"), "sky");
    EXPECT_EQ(layers[1].Line(), 5);
    // The line breaks and indentation between the elements do not count as children.
    EXPECT_EQ(map.Children().size(), 3u);
    EXPECT_EQ(map.Child("note").Text(), "Straße");
    EXPECT_FALSE(map.Child("nothing"));
    // A missing child converts to false, yet it can be searched further, so a chain of lookups
    // needs no check at each step.
    EXPECT_EQ(map.Child("nothing").Child("deeper").Text(), "");
}

TEST(XmlDocument, ErrorsNameTheLineAndKeepWhatWasRead) {
    struct Case {
        const char* bytes;
        const char* error;  // start of Error()
    };
    const Case cases[] = {
        {"<a>\n<b>1</b>\n<c></d>\n</a>", "line 3: "},
        {"<a>\n<b x=\"1></b>\n</a>", "line 2: "},
        {"", "line 1: "},
        {"<a>\n<b>", "line 2: "},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        EXPECT_FALSE(doc.Parse(c.bytes)) << c.bytes;
        EXPECT_FALSE(doc.Ok());
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix and leaves the parser's own wording open.
        EXPECT_EQ(doc.Error().rfind(c.error, 0), 0u) << c.bytes << " -> " << doc.Error();
    }
    XmlDocument doc;
    doc.Parse("<a>\n<b>1</b>\n<c></d>\n</a>");
    EXPECT_EQ(doc.Root().Child("b").Text(), "1");
}

TEST(XmlDocument, HandsOutUtf8WhateverTheFileEncoding) {
    struct Case {
        std::string bytes;
        const char* name;
    };
    // The literals are split before the e because a hex escape would take it as another digit. The
    // UTF-16 text contains zero bytes, so its length is given: a 2-byte mark and 13 characters of
    // 2 bytes make 28.
    const Case cases[] = {
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?><a>Stra\xC3\x9F"
         "e</a>",
         "utf-8"},
        {"\xEF\xBB\xBF<a>Stra\xC3\x9F"
         "e</a>",
         "utf-8 with a byte order mark"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>Stra\xDF"
         "e</a>",
         "latin-1"},
        {std::string("\xFF\xFE<\0a\0>\0S\0t\0r\0a\0\xDF\0e\0<\0/\0a\0>\0", 28), "utf-16 little endian"},
    };
    for (const Case& c : cases) {
        XmlDocument doc;
        ASSERT_TRUE(doc.Parse(c.bytes)) << c.name << ": " << doc.Error();
        EXPECT_EQ(doc.Root().Text(), "Straße") << c.name;
    }
}
