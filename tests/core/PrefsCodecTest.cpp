/*
 * Pins down the text form in which PrefsCodec keeps int, float and bool arrays and single flags in
 * a settings store. Fixed strings hold the byte layout, round trips through a MemorySettingsStore
 * show that writing and reading agree, and the other tests cover missing, damaged and odd stored
 * values. The array readers answer through their return value, the vector they fill and the log: a
 * missing key and a damaged text both give false and an empty vector, but only the damaged one is
 * logged.
 */
#include "core/PrefsCodec.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemorySettingsStore.h"
#include "support/LogCapture.h"

using hh::PrefsCodec;

TEST(PrefsCodec, WritesArraysAsTypedLittleEndianBase64) {
    // A bool array is a type byte 2, the count in four little-endian bytes, then the flags as
    // bits. Six flags with the first one set give 02 06 00 00 00 01, which is AgYAAAAB in Base64.
    EXPECT_EQ(PrefsCodec::EncodeBoolArray({true, false, false, false, false, false}), "AgYAAAAB");
    EXPECT_EQ(PrefsCodec::EncodeBoolArray({true, true, false, false, false, false}), "AgYAAAAD");
    // Bits run from the low end of each byte; the ninth flag opens a second byte.
    EXPECT_EQ(PrefsCodec::EncodeBoolArray({true, false, false, false, false, false, false, false, true, true}),
              "AgoAAAABAw==");
    // Ints carry type byte 1 and no count, so their number follows from the bytes that remain: 01,
    // then 01 00 00 00, FF FF FF FF and 00 01 00 00. Floats do the same with type byte 0, where
    // 1.0f is stored as 00 00 80 3F.
    EXPECT_EQ(PrefsCodec::EncodeIntArray({1, -1, 256}), "AQEAAAD/////AAEAAA==");
    EXPECT_EQ(PrefsCodec::EncodeFloatArray({1.0f, -2.5f}), "AAAAgD8AACDA");

    EXPECT_EQ(PrefsCodec::EncodeIntArray(std::vector<std::int32_t>(8, 0)), "AQ" + std::string(42, 'A'));
    // One type byte and 54 times 4 make 217 bytes; Base64 needs 73 groups of three for them, hence
    // 292 characters with the padding.
    EXPECT_EQ(PrefsCodec::EncodeFloatArray(std::vector<float>(54, 0.0f)).size(), 292u);
}

TEST(PrefsCodec, ReadsBackWhatItWrites) {
    hh::MemorySettingsStore store;
    const std::vector<std::int32_t> ints{0, 7, -2147483647 - 1, 2147483647};
    const std::vector<float> floats{0.45f, -0.0f, 1e30f, 6.67f};
    // Eleven flags fill one byte of bits and three bits of the next, so only the stored count
    // keeps the five spare bits out of the result.
    const std::vector<bool> flags{false, true, true, false, true, false, false, true, true, false, true};
    PrefsCodec::WriteIntArray(store, "i", ints);
    PrefsCodec::WriteFloatArray(store, "f", floats);
    PrefsCodec::WriteBoolArray(store, "b", flags);

    std::vector<std::int32_t> i;
    std::vector<float> f;
    std::vector<bool> b;
    ASSERT_TRUE(PrefsCodec::ReadIntArray(store, "i", i));
    ASSERT_TRUE(PrefsCodec::ReadFloatArray(store, "f", f));
    ASSERT_TRUE(PrefsCodec::ReadBoolArray(store, "b", b));
    EXPECT_EQ(i, ints);
    EXPECT_EQ(f, floats);
    EXPECT_EQ(b, flags);
}

TEST(PrefsCodec, BoolEntriesPastTheStoredBytesReadFalse) {
    std::vector<bool> flags;
    std::string error;
    ASSERT_TRUE(PrefsCodec::DecodeBoolArray("AgwAAAD/", flags, error));  // 12 flags, one byte of bits
    EXPECT_EQ(flags, std::vector<bool>({true, true, true, true, true, true, true, true, false, false, false, false}));
}

TEST(PrefsCodec, AbsentKeyReadsAsAnEmptyArrayWithoutALogLine) {
    hh::MemorySettingsStore store;
    hh::test::LogCapture log;
    // Each vector starts with one element, so that an output left untouched cannot pass for an
    // emptied one.
    std::vector<std::int32_t> ints{1};
    std::vector<float> floats{1};
    std::vector<bool> flags{true};
    EXPECT_FALSE(PrefsCodec::ReadIntArray(store, "car0", ints));
    EXPECT_FALSE(PrefsCodec::ReadFloatArray(store, "bestResults", floats));
    EXPECT_FALSE(PrefsCodec::ReadBoolArray(store, "unlockedCars", flags));
    EXPECT_TRUE(ints.empty() && floats.empty() && flags.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(PrefsCodec, DamagedArrayReadsEmptyAndLogsOneLineNamingTheKey) {
    enum Kind { Int, Float, Bool };
    // AQAAAAAA is the int type byte and five more, no whole number of 4-byte ints. AgYAAA== ends
    // one byte short of the five-byte bool header, and Av////8B holds the count FF FF FF FF, which
    // is -1.
    const struct {
        const char* what;
        Kind kind;
        const char* text;
    } cases[] = {
        {"float text read as ints", Int, "AAAAgD8AACDA"},
        {"int text read as floats", Float, "AQEAAAD/////AAEAAA=="},
        {"int text read as flags", Bool, "AQEAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA=="},
        {"int array of 5 bytes", Int, "AQAAAAAA"},
        {"float array of 0 bytes", Float, ""},
        {"bool array shorter than its header", Bool, "AgYAAA=="},
        {"negative bool count", Bool, "Av////8B"},
        {"not Base64", Int, "AQAA*AAA"},
        {"not Base64", Float, "hello"},
        {"not Base64", Bool, "AgYAAAAB\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        hh::MemorySettingsStore store;
        store.SetText("someKey", c.text);
        hh::test::LogCapture log;
        // Neither start value meets the checks below, so those pass only on what the reader
        // returned and left in v.
        bool read = true;
        std::size_t size = 99;
        if (c.kind == Int) {
            std::vector<std::int32_t> v{1};
            read = PrefsCodec::ReadIntArray(store, "someKey", v);
            size = v.size();
        } else if (c.kind == Float) {
            std::vector<float> v{1};
            read = PrefsCodec::ReadFloatArray(store, "someKey", v);
            size = v.size();
        } else {
            std::vector<bool> v{true};
            read = PrefsCodec::ReadBoolArray(store, "someKey", v);
            size = v.size();
        }
        EXPECT_FALSE(read);
        EXPECT_EQ(size, 0u);
        const auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("[error]"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("\"someKey\""), std::string::npos) << lines[0];
    }
}

TEST(PrefsCodec, BooleanIsTrueOnlyForAStoredOne) {
    hh::MemorySettingsStore store;
    PrefsCodec::WriteBool(store, "on", true);
    PrefsCodec::WriteBool(store, "off", false);
    // The fallback -5 tells a stored 0 from a key that was never written, which a fallback of 0
    // would hide.
    EXPECT_EQ(store.GetInt("on", -5), 1);
    EXPECT_EQ(store.GetInt("off", -5), 0);

    const struct {
        int stored;
        bool reads;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        store.SetInt("flag", c.stored);
        EXPECT_EQ(PrefsCodec::ReadBool(store, "flag"), c.reads) << c.stored;
    }
    EXPECT_FALSE(PrefsCodec::ReadBool(store, "absent"));
    // A flag typed into the save by hand as text reads as the number it spells.
    store.SetText("text", "1");
    EXPECT_TRUE(PrefsCodec::ReadBool(store, "text"));
    store.SetText("text", "yes");
    EXPECT_FALSE(PrefsCodec::ReadBool(store, "text"));
}
