#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/RenderDevice.h"
#include "platform/Screen.h"

namespace hh {
namespace {

TEST(RenderDevice, AMissingPictureGivesThePlaceholderAndALogLine) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(16, 16));
    const auto logFile = std::filesystem::temp_directory_path() / ("hh_render_log_" + std::to_string(::getpid()) + ".txt");
    Log::SetQuiet(true);
    Log::OpenFile(logFile.string());
    TexturePtr texture = device.LoadTexture("/nowhere/missing.png");
    Log::CloseFile();
    ASSERT_TRUE(texture);
    EXPECT_NE(texture->Native(), nullptr);
    EXPECT_EQ(texture->Width(), 8);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(logFile);
    EXPECT_NE(text.str().find("/nowhere/missing.png"), std::string::npos) << text.str();
    // Asked again, the cached placeholder comes back.
    EXPECT_EQ(device.LoadTexture("/nowhere/missing.png"), texture);

    device.Shutdown();
    EXPECT_EQ(texture->Native(), nullptr);  // the textures die with their renderer
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

}  // namespace
}  // namespace hh
