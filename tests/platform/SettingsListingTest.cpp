/*
 * Checks the text listing of a settings store: keys come out sorted whatever order they were set
 * in, with tab, newline and backslash escaped.
 */
#include "platform/store/SettingsListing.h"

#include <gtest/gtest.h>

#include "platform/store/MemorySettingsStore.h"

TEST(SettingsListing, OneLinePerKeySortedWithKindAndValue) {
    hh::MemorySettingsStore store;
    store.SetText("name", "two\twords\nand a \\ line");
    store.SetFloat("volume", 0.1f);
    store.SetInt("coins", -12);
    // Floats print in a short form: 3e+09 here, and 0.1 rather than the longer digits of the
    // nearest float.
    store.SetFloat("big", 3.0e9f);
    store.SetText("empty", "");
    store.SetInt("tab\tkey", 1);
    EXPECT_EQ(hh::SettingsListing::Format(store),
              "big\tfloat\t3e+09\n"
              "coins\tint\t-12\n"
              "empty\ttext\t\n"
              "name\ttext\ttwo\\twords\\nand a \\\\ line\n"
              "tab\\tkey\tint\t1\n"
              "volume\tfloat\t0.1\n");
}

TEST(SettingsListing, AnEmptyStoreListsNothing) {
    EXPECT_EQ(hh::SettingsListing::Format(hh::MemorySettingsStore()), "");
}
