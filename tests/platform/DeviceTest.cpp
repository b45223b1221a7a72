/*
 * Checks the language name worked out from locale variables, and the device settings that the
 * whole process shares. Those settings are static and outlast a test, so the second test ends each
 * group with the override lifted, the quit flag lowered or the full-screen wish taken.
 */
#include "platform/os/Device.h"

#include <gtest/gtest.h>

using hh::Device;

TEST(Device, NamesTheLanguageOfTheFirstLocaleVariableSet) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    // The variables are tried in the order of the fields, and an empty one counts as unset, so
    // {"", "", "it_IT.UTF-8"} gives Italian. The language code alone decides, in either case:
    // "DE_de" is German. A code without a name gives Unknown, but no locale at all, "C" and
    // "POSIX" give English.
    const Case cases[] = {
        {nullptr, nullptr, "de_DE.UTF-8", "German"},
        {nullptr, nullptr, "es_MX.UTF-8", "Spanish"},
        {nullptr, nullptr, "es_ES", "Spanish"},
        {nullptr, nullptr, "fr_CA.UTF-8@euro", "French"},
        {nullptr, nullptr, "it", "Italian"},
        {nullptr, nullptr, "pt_BR.utf8", "Portuguese"},
        {nullptr, nullptr, "ru_RU.KOI8-R", "Russian"},
        {nullptr, nullptr, "en_GB.UTF-8", "English"},
        {nullptr, nullptr, "sk_SK.UTF-8", "Slovak"},
        {nullptr, nullptr, "zh_CN.UTF-8", "Chinese"},
        {nullptr, nullptr, "DE_de", "German"},
        {nullptr, nullptr, "nb_NO.UTF-8", "Unknown"},
        {nullptr, nullptr, "C", "English"},
        {nullptr, nullptr, "C.UTF-8", "English"},
        {nullptr, nullptr, "POSIX", "English"},
        {nullptr, nullptr, nullptr, "English"},
        {"", "", "", "English"},
        {"ru_RU.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "Russian"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "French"},
        {"", "", "it_IT.UTF-8", "Italian"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Device::LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
    }
}

TEST(Device, ScreenSizeMemoryAndQuitAreSettable) {
    Device::SetScreenSize(1024, 768);
    EXPECT_EQ(Device::ScreenWidth(), 1024);
    EXPECT_EQ(Device::ScreenHeight(), 768);
    // The height of 0 is stored as 1, which keeps a division by it defined.
    Device::SetScreenSize(800, 0);  // a minimised window
    EXPECT_EQ(Device::ScreenHeight(), 1);
    Device::SetScreenSize(1280, 720);

    EXPECT_GT(Device::SystemMemoryMB(), 0);
    Device::OverrideSystemMemoryMB(3499);
    EXPECT_EQ(Device::SystemMemoryMB(), 3499);
    // A negative value lifts the override, and the figure is positive again.
    Device::OverrideSystemMemoryMB(-1);
    EXPECT_GT(Device::SystemMemoryMB(), 0);

    EXPECT_FALSE(Device::QuitRequested());
    Device::RequestQuit();
    EXPECT_TRUE(Device::QuitRequested());
    Device::ClearQuitRequest();
    EXPECT_FALSE(Device::QuitRequested());

    // The loop takes the last full-screen wish once.
    bool on = false;
    EXPECT_FALSE(Device::TakeFullScreenRequest(on));
    Device::RequestFullScreen(false);
    Device::RequestFullScreen(true);
    // The return value tells whether a wish was waiting, and the argument receives the mode. It
    // started as false, so true can only come from the second wish, which replaced the first.
    EXPECT_TRUE(Device::TakeFullScreenRequest(on));
    EXPECT_TRUE(on);
    EXPECT_FALSE(Device::TakeFullScreenRequest(on));

    EXPECT_EQ(Device::ApplicationName(), "Hill Havoc");
    EXPECT_FALSE(Device::ApplicationVersion().empty());
}
