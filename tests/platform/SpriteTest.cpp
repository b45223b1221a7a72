/*
 * Checks how sprites get their picture, pivot and scale, from single files with a pivot list and
 * from an atlas text. Tests that load files build a temporary asset folder and fill it with frames
 * saved from an offscreen device. Loaded sprites are kept in a cache shared by the whole program,
 * so the folder helper clears it on the way in and out. Geometry and atlas tests use textures with
 * no device behind them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/os/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/files/Resources.h"
#include "platform/os/Screen.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteAtlas.h"

namespace hh {
namespace {

// An asset folder of its own, with a pivot list, for the length of one test.
struct TempAssets {
    std::filesystem::path root = std::filesystem::temp_directory_path() / ("hh_assets_" + std::to_string(::getpid()));
    explicit TempAssets(const std::string& pivots) {
        std::filesystem::create_directories(root / "sprites");
        // The temporary stream closes at the end of this statement, so the list is fully written
        // before anything can load it.
        std::ofstream(root / "sprites" / "pivots.txt") << pivots;
        Resources::SetAssetsDir(root.string());
        Log::SetQuiet(true);
        // Sprites cached earlier under the same paths would otherwise be returned in place of the
        // files made here.
        Sprite::ClearCache();
    }
    ~TempAssets() {
        Resources::SetAssetsDir("");
        Sprite::ClearCache();
        std::filesystem::remove_all(root);
    }
};

TEST(Sprite, PivotsAndScaleComeFromThePivotList) {
    TempAssets assets(
        "# path pivot-x pivot-y [ppu]\n"
        "ui/hand.png 0.5 0.1\n"
        "cars/body.png 0.25 0.75 64\n"
        "broken.png left bottom\n");
    // Two real 16x8 pictures; the other names have no file.
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(16, 8));
    device.BeginFrame(Color::Hex(0xff8800));
    for (const char* name : {"ui/hand.png", "cars/body.png"}) {
        std::filesystem::create_directories((assets.root / "sprites" / name).parent_path());
        ASSERT_TRUE(device.SavePng((assets.root / "sprites" / name).string()));
    }
    struct Case {
        const char* path;
        Vec2 pivot;
        float ppu;
        bool placeholder;  // drawn one unit wide, so that it is easy to spot
    };
    // A listed picture without a scale gets 128 pixels per unit. A line with unreadable numbers
    // counts as not listed, so "broken.png" gets the centre pivot just as "unlisted.png" does.
    for (Case c : {Case{"ui/hand.png", {0.5f, 0.1f}, 128, false}, Case{"cars/body.png", {0.25f, 0.75f}, 64, false},
                   Case{"broken.png", {0.5f, 0.5f}, 8, true}, Case{"unlisted.png", {0.5f, 0.5f}, 8, true}}) {
        SpritePtr s = Sprite::Load(c.path);
        EXPECT_EQ(s->Pivot(), c.pivot) << c.path;
        EXPECT_FLOAT_EQ(s->PixelsPerUnit(), c.ppu) << c.path;
        EXPECT_EQ(s->GetTexture()->IsPlaceholder(), c.placeholder) << c.path;
        if (!c.placeholder) { EXPECT_EQ(s->Rect().w, 16) << c.path; }
    }
    // Comparing pointers shows that a second load returns the cached sprite, not an equal copy.
    EXPECT_EQ(Sprite::Load("ui/hand.png"), Sprite::Load("ui/hand.png"));
    device.Shutdown();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST(Sprite, AKnownShowingChangesNothingWithoutAWindow) {
    // Screenshots of a headless run show every picture as drawn in full: the fit is a window's business.
    TempAssets assets("");
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(16, 8));
    device.BeginFrame(Color::Hex(0x3366ff));
    ASSERT_TRUE(device.SavePng((assets.root / "sprites" / "band.png").string()));
    EXPECT_EQ(Sprite::FileSize("band.png"), (Vec2{16.0f, 8.0f}));
    EXPECT_EQ(Sprite::FileSize("missing.png"), (Vec2{0.0f, 0.0f}));
    const SpritePtr plain = Sprite::Load("band.png");
    const SpritePtr fitted = Sprite::Load("band.png", PictureFit{{0.5f, 0.5f}, true});
    // The same pointer comes back, so asking for a fit made no second sprite here.
    EXPECT_EQ(plain, fitted);
    EXPECT_EQ(fitted->GetTexture()->Width(), 16);
    device.Shutdown();
}

TEST(Sprite, GeometryFollowsRectPivotAndScale) {
    auto texture = std::make_shared<Texture>(nullptr, 256, 128);
    // The 128 by 64 rect at 64 pixels per unit is 2 by 1 units, and the pivot lies 0.25 * 2 = 0.5
    // from its left edge. In the texture it starts at 128 / 256 = 0.5 across, with v counted from
    // the top.
    Sprite s(texture, PixelRect{128, 0, 128, 64}, Vec2{0.25f, 0.0f}, 64.0f);
    EXPECT_EQ(s.Size(), (Vec2{2.0f, 1.0f}));
    EXPECT_EQ(s.LocalMin(), (Vec2{-0.5f, 0.0f}));
    EXPECT_EQ(s.LocalMax(), (Vec2{1.5f, 1.0f}));
    EXPECT_EQ(s.UvTopLeft(), (Vec2{0.5f, 0.0f}));
    EXPECT_EQ(s.UvBottomRight(), (Vec2{1.0f, 0.5f}));
}

TEST(SpriteAtlas, CutsNamedSpritesAndSkipsBadLines) {
    Log::SetQuiet(true);
    auto texture = std::make_shared<Texture>(nullptr, 512, 256);
    auto atlas = SpriteAtlas::Parse(
        "image cars/sheet.png\n"
        "body 0 0 384 192 0.5 0.3\n"
        "wheel 384 0 128 128   # centred\n"
        "armour 0 192 wide 64\n"
        "gun 0 192 0 64\n",
        "sheet.atlas", texture);
    // Two of the four entries survive: "armour" has a width that is not a number and "gun" a width
    // of 0.
    EXPECT_EQ(atlas->Count(), 2u);
    EXPECT_EQ(atlas->Get("body")->Pivot(), (Vec2{0.5f, 0.3f}));
    EXPECT_EQ(atlas->Get("wheel")->Size(), (Vec2{1.0f, 1.0f}));
    // The wheel starts at pixel 384 of 512, which is 0.75.
    EXPECT_EQ(atlas->Get("wheel")->UvTopLeft(), (Vec2{0.75f, 0.0f}));
    EXPECT_FALSE(atlas->Has("armour"));
    // Get returns a placeholder sprite for an unknown name, not null; use Has to tell whether the
    // name exists.
    EXPECT_TRUE(atlas->Get("armour")->GetTexture()->IsPlaceholder());
}

}  // namespace
}  // namespace hh
