#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "platform/files/Resources.h"
#include "platform/os/Log.h"
#include "platform/os/Screen.h"
#include "platform/render/PictureCacheTrim.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"

namespace hh {
namespace {

// Pictures of 4x4 pixels (64 bytes as a texture) in a sprite folder of their own, drawn through a headless
// device that starts with an empty cache.
struct Pictures {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("hh_trim_" + std::to_string(::getpid()));
    RenderDevice& device = RenderDevice::Instance();

    explicit Pictures(std::initializer_list<const char*> names) {
        Log::SetQuiet(true);
        std::filesystem::create_directories(root / "sprites");
        EXPECT_TRUE(device.CreateOffscreen(4, 4));
        device.BeginFrame(Color::White());
        for (const char* name : names) EXPECT_TRUE(device.SavePng((root / "sprites" / name).string()));
        Resources::SetAssetsDir(root.string());
        Sprite::ClearCache();
        device.ClearCache();
    }
    ~Pictures() {
        Sprite::ClearCache();
        device.ClearCache();
        device.Shutdown();
        Resources::SetAssetsDir("");
        std::filesystem::remove_all(root);
        Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    }
    // A picture's texture, made at once as a first draw makes it.
    TexturePtr Load(const char* name) {
        TexturePtr texture = device.LoadTexture((root / "sprites" / name).string());
        device.PrepareToDraw(*texture);
        return texture;
    }
    SpritePtr LoadSprite(const char* name) {
        SpritePtr sprite = Sprite::Load(name);
        device.PrepareToDraw(*sprite->GetTexture());
        return sprite;
    }
};

TEST(RenderDevice, PicturesNothingHoldsAreLetGoLeastLatelyUsedFirstBeyondTheBudget) {
    Pictures pictures({"held.png", "old.png", "recent.png", "ahead.png"});
    RenderDevice& device = pictures.device;
    const TexturePtr held = pictures.Load("held.png");
    const std::weak_ptr<Texture> old = pictures.Load("old.png");
    TexturePtr recent = pictures.Load("recent.png");
    // Within the budget nothing goes; what is held is marked as used at this round.
    EXPECT_EQ(device.ReleaseUnusedTextures(SIZE_MAX), 0u);
    const std::weak_ptr<Texture> recentWeak = recent;
    recent.reset();
    // Two unused, room for one: the one not held since it was made goes, the one held a round ago stays.
    EXPECT_EQ(device.ReleaseUnusedTextures(64), 64u);
    EXPECT_TRUE(old.expired());
    EXPECT_FALSE(recentWeak.expired());
    EXPECT_FALSE(held->IsReleased());
    // With no budget every unused one goes, never a held one, nor one loaded ahead and not made yet (its
    // decoding may be under way for the next scene); asked for again, a picture is made anew.
    const std::weak_ptr<Texture> ahead = device.LoadTexture((pictures.root / "sprites" / "ahead.png").string());
    EXPECT_EQ(device.ReleaseUnusedTextures(0), 64u);
    EXPECT_TRUE(recentWeak.expired());
    EXPECT_FALSE(ahead.expired());
    EXPECT_EQ(pictures.Load("held.png"), held);
    EXPECT_NE(pictures.Load("old.png")->Native(), nullptr);
}

TEST(PictureCacheTrim, LetsGoOfWhatNoSceneHoldsTwoFramesAfterEachBuild) {
    Pictures pictures({"left.png", "later.png", "kept.png"});
    PictureCacheTrim trim(pictures.device, 0);
    const SpritePtr kept = pictures.LoadSprite("kept.png");
    const std::weak_ptr<Texture> left = pictures.LoadSprite("left.png")->GetTexture();  // held by the cached sprite
    trim.AfterFrame(1);  // the frame of a build: its objects have not started yet
    trim.AfterFrame(1);
    EXPECT_FALSE(left.expired());
    trim.AfterFrame(1);
    EXPECT_TRUE(left.expired());
    // Between builds nothing is looked at.
    const std::weak_ptr<Texture> later = pictures.LoadSprite("later.png")->GetTexture();
    for (int frame = 0; frame < 5; ++frame) trim.AfterFrame(1);
    EXPECT_FALSE(later.expired());
    for (int frame = 0; frame < 3; ++frame) trim.AfterFrame(2);
    EXPECT_TRUE(later.expired());
    EXPECT_FALSE(kept->GetTexture()->IsReleased());
    EXPECT_EQ(Sprite::Load("kept.png"), kept);
}

}  // namespace
}  // namespace hh
