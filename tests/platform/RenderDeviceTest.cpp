#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
#include <unistd.h>

#include "platform/os/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/DrawContext.h"
#include "platform/render/DrawingChoice.h"
#include "platform/render/GraphicsDriverWarmUp.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Window.h"
#include "platform/os/Screen.h"
#include "support/EngineHarness.h"
#include "support/LogCapture.h"

namespace hh {
namespace {

TEST(RenderDevice, AMissingPictureGivesThePlaceholderAndALogLine) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(16, 16));
    const auto logFile = std::filesystem::temp_directory_path() /
                         ("hh_render_log_" + std::to_string(::getpid()) + ".txt");
    Log::SetQuiet(true);
    Log::OpenFile(logFile.string());
    TexturePtr texture = device.LoadTexture("/nowhere/missing.png");
    // The log is closed before it is read back, so that all of its text has reached the file.
    Log::CloseFile();
    ASSERT_TRUE(texture);
    EXPECT_NE(texture->Native(), nullptr);
    // With no header to take a size from, the texture has the placeholder's own width.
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


// The first bytes of a PNG file whose header claims the given size; nothing follows them.
std::string PngHeader(uint32_t width, uint32_t height) {
    // The length is spelled out because the literal contains zero bytes, at which a plain
    // conversion would stop. It covers the 8-byte signature, the 4-byte chunk length and the
    // chunk's name.
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // PNG stores numbers with the highest byte first: 5000, or 0x1388, becomes 00 00 13 88.
    for (uint32_t v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) bytes += char((v >> shift) & 0xff);
    bytes += std::string("\x08\x06\0\0\0", 5);  // 8-bit RGBA
    return bytes + std::string(4, '\0');        // a CRC the check does not need
}

TEST(RenderDevice, ConsecutiveTrianglesOfOneTextureAndBlendingAreOneCall) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(8, 8));
    const std::vector<unsigned char> white(2 * 2 * 4, 255),
        seeThrough = {255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128};
    TexturePtr a = device.CreateTexture(2, 2, white), b = device.CreateTexture(2, 2, seeThrough);
    // Two triangles that make a square of 4x4 pixels, a quarter of the target.
    auto square = [](float x, float y) {
        const Color c = Color::White();
        return std::vector<Vertex>{{{x, y}, c, {0, 0}}, {{x + 4, y}, c, {1, 0}},     {{x + 4, y + 4}, c, {1, 1}},
                                   {{x, y}, c, {0, 0}}, {{x + 4, y + 4}, c, {1, 1}}, {{x, y + 4}, c, {0, 1}}};
    };
    device.BeginFrame(Color::Black());
    device.DrawTriangles(a.get(), square(0, 0));
    device.DrawTriangles(a.get(), square(4, 0), {0, 1, 2, 3, 4, 5});  // indexed or not, the same call
    EXPECT_EQ(device.DrawCallsThisFrame(), 1);
    device.DrawTriangles(b.get(), square(0, 4));
    device.DrawTriangles(nullptr, square(4, 4));
    // Going to another texture, or to none, closes the call being gathered: one for the first
    // texture, one for the second, one without.
    EXPECT_EQ(device.DrawCallsThisFrame(), 3);
    device.SetClip({0, 0, 4, 4});  // a clip applies from the next call on
    // The texture and blending are the same as in the last call, so only the clip can have caused
    // a new one.
    device.DrawTriangles(nullptr, square(0, 0));
    device.SetClip({});
    EXPECT_EQ(device.DrawCallsThisFrame(), 4);
    // Everything gathered is drawn by the time the frame is read: the see-through square over black.
    const std::vector<unsigned char> pixels = device.ReadPixels();
    ASSERT_EQ(pixels.size(), 8u * 8 * 4);
    EXPECT_EQ(pixels[(1 * 8 + 5) * 4 + 0], 255);  // the first texture's second square, top right
    // Red with an alpha of 128 over black leaves about 128; the tolerance of 2 is for rounding in
    // the blend.
    EXPECT_NEAR(pixels[(5 * 8 + 1) * 4 + 0], 128, 2);
    EXPECT_EQ(pixels[(5 * 8 + 1) * 4 + 1], 0);
    device.EndFrame();
    device.Shutdown();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST(RenderDevice, APictureClaimingAHugeSizeIsRefusedBeforeItIsDecoded) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(16, 16));
    const struct {
        std::string bytes;
        const char* problem;
    } cases[] = {
        {PngHeader(60000, 60000), "60000x60000 pixels"},
        {PngHeader(9000, 10), "9000x10 pixels"},
        {PngHeader(5000, 5000), "5000x5000 pixels"},
        {"GIF89a is not what we ship", "not a PNG picture"},
    };
    for (const auto& c : cases) {
        // The index in the name gives each case its own path; textures are cached by path, so a
        // shared name could bring back an earlier case's result.
        const auto file = std::filesystem::temp_directory_path() /
                          ("hh_huge_" + std::to_string(::getpid()) + "_" + std::to_string(&c - cases) + ".png");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before it is loaded.
        std::ofstream(file, std::ios::binary) << c.bytes;
        test::LogCapture log;
        TexturePtr texture = device.LoadTexture(file.string());
        ASSERT_TRUE(texture);
        EXPECT_TRUE(texture->IsPlaceholder()) << c.problem;
        const std::string text = log.Text();
        EXPECT_NE(text.find(file.string() + ": " + c.problem), std::string::npos) << text;
        std::filesystem::remove(file);
    }
    device.Shutdown();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST(RenderDevice, APictureIsDecodedOnlyWhenFirstDrawnAndADamagedOneThenDrawsThePlaceholder) {
    RenderDevice& device = RenderDevice::Instance();
    ASSERT_TRUE(device.CreateOffscreen(4, 2));
    const auto folder = std::filesystem::temp_directory_path();
    const auto good = folder / ("hh_lazy_good_" + std::to_string(::getpid()) + ".png");
    const auto damaged = folder / ("hh_lazy_damaged_" + std::to_string(::getpid()) + ".png");
    // The cleared frame is saved as the readable picture, 4x2 like the target. The frame stays
    // open for the draws below.
    device.BeginFrame(Color::Hex(0x3366cc));
    ASSERT_TRUE(device.SavePng(good.string()));
    // The header is believable, so the damage cannot show until the picture data is decoded.
    std::ofstream(damaged, std::ios::binary) << PngHeader(3, 5) << "these bytes are no picture data";

    // The capture starts before either file is loaded, so a message that came too early would be
    // seen.
    test::LogCapture log;
    const struct {
        std::filesystem::path file;
        int width, height;
        bool readable;
    } cases[] = {{good, 4, 2, true}, {damaged, 3, 5, false}};
    for (const auto& c : cases) {
        TexturePtr texture = device.LoadTexture(c.file.string());
        // The size comes from the header; nothing is decoded or logged until something draws it.
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), c.height);
        EXPECT_TRUE(texture->IsPending());
        EXPECT_EQ(log.Text().find(c.file.string()), std::string::npos);

        const std::vector<Vertex> triangle = {{{0, 0}, Color::White(), {0, 0}},
                                              {{4, 0}, Color::White(), {1, 0}},
                                              {{0, 2}, Color::White(), {0, 1}}};
        // This draw is what forces the decoding, so the state is checked on both sides of it.
        device.DrawTriangles(texture.get(), triangle);
        EXPECT_FALSE(texture->IsPending());
        EXPECT_NE(texture->Native(), nullptr);
        EXPECT_EQ(texture->IsPlaceholder(), !c.readable);
        EXPECT_EQ(texture->Width(), c.width);  // a damaged picture keeps the size its sprites were laid out with
        // The log names the file only if it could not be decoded; a good picture loads silently.
        EXPECT_EQ(log.Text().find(c.file.string()) != std::string::npos, !c.readable) << log.Text();
    }
    std::filesystem::remove(good);
    std::filesystem::remove(damaged);
    device.Shutdown();
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

// A white 4x4 picture, written by the headless target, for the tint check below.
std::filesystem::path WritePlainPicture() {
    const auto picture = std::filesystem::temp_directory_path() / ("hh_tint_" + std::to_string(::getpid()) + ".png");
    RenderDevice& device = RenderDevice::Instance();
    EXPECT_TRUE(device.CreateOffscreen(4, 4));
    device.BeginFrame(Color::White());
    EXPECT_TRUE(device.SavePng(picture.string()));
    device.Shutdown();
    return picture;
}

// Draws five squares of 8 pixels over a clear of 51,102,204 and checks their colours: see-through pictures,
// faded vertex colours, a tint mixed into a picture as it is decoded, plain colours inside a clip, and a
// cleared texture written later as text is.
void DrawAndCheckBlendingSquares(RenderDevice& device, const std::filesystem::path& picture) {
    struct Pixel {
        int x, y;
        int r, g, b;
    };
    const Pixel expected[] = {
        {4, 4, 153, 51, 102},    // red at half opacity, white vertices
        {12, 4, 25, 178, 102},   // white picture, green vertices at half opacity
        {20, 4, 255, 128, 64},   // a white picture tinted orange when decoded
        {26, 4, 255, 255, 0},    // plain yellow, inside the clip
        {30, 4, 51, 102, 204},   // and outside it
        {36, 4, 153, 178, 229},  // white at half opacity written into a cleared texture, as text is
    };
    const std::vector<unsigned char> seeThrough = {255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128, 255, 0, 0, 128},
                                     white(2 * 2 * 4, 255);
    TexturePtr red = device.CreateTexture(2, 2, seeThrough), plain = device.CreateTexture(2, 2, white);
    TexturePtr written = device.CreateTexture(2, 2, std::vector<unsigned char>(2 * 2 * 4, 0));
    const std::vector<unsigned char> halfWhite = {255, 255, 255, 128, 255, 255, 255, 128,
                                                  255, 255, 255, 128, 255, 255, 255, 128};
    device.UpdateTexture(*written, 0, 0, 2, 2, halfWhite.data(), 2 * 4);
    TexturePtr tinted = device.LoadTexture(picture.string(),
                                           PictureFit{{0.0f, 0.0f}, false, {1.0f, 0.5f, 0.25f, 1.0f}});
    const auto square = [](float x, Color c) {
        return std::vector<Vertex>{{{x, 0}, c, {0, 0}}, {{x + 8, 0}, c, {1, 0}}, {{x + 8, 8}, c, {1, 1}},
                                   {{x, 0}, c, {0, 0}}, {{x + 8, 8}, c, {1, 1}}, {{x, 8}, c, {0, 1}}};
    };
    device.BeginFrame(Color::Hex(0x3366cc));
    device.DrawTriangles(red.get(), square(0, Color::White()));
    device.DrawTriangles(plain.get(), square(8, {0.0f, 1.0f, 0.0f, 0.5f}));
    device.DrawTriangles(tinted.get(), square(16, Color::White()));
    device.SetClip({24, 0, 4, 8});
    device.DrawTriangles(nullptr, square(24, {1.0f, 1.0f, 0.0f, 1.0f}));
    device.SetClip({});
    device.DrawTriangles(written.get(), square(32, Color::White()));
    const std::vector<unsigned char> pixels = device.ReadPixels();
    const int width = device.Width();
    ASSERT_GE(pixels.size(), static_cast<size_t>(width) * 8 * 4);
    for (const Pixel& p : expected) {
        const unsigned char* got = &pixels[(static_cast<size_t>(p.y) * width + p.x) * 4];
        EXPECT_NEAR(got[0], p.r, 3) << "at " << p.x;
        EXPECT_NEAR(got[1], p.g, 3) << "at " << p.x;
        EXPECT_NEAR(got[2], p.b, 3) << "at " << p.x;
    }
    device.EndFrame();
}

// A picture 256 pixels wide and 48 tall, clear above a ragged line: columns stand 8, 40 and 20 rows tall
// from the bottom, in colours that change across, so that a strip drawn from the wrong place shows.
std::filesystem::path WriteRaggedPicture() {
    const auto picture = std::filesystem::temp_directory_path() / ("hh_ragged_" + std::to_string(::getpid()) + ".png");
    RenderDevice& device = RenderDevice::Instance();
    EXPECT_TRUE(device.CreateOffscreen(256, 48));
    device.BeginFrame({0, 0, 0, 0});
    const struct { float x0, x1, height; } columns[] = {{0, 96, 8}, {96, 160, 40}, {160, 256, 20}};
    for (const auto& c : columns) {
        const Color left{c.x0 / 256, 0.5f, 1.0f - c.x0 / 256, 1.0f}, right{c.x1 / 256, 0.5f, 1.0f - c.x1 / 256, 1.0f};
        const float top = 48 - c.height;
        device.DrawTriangles(nullptr, {{{c.x0, top}, left, {}},
                                       {{c.x1, top}, right, {}},
                                       {{c.x1, 48}, right, {}},
                                       {{c.x0, top}, left, {}},
                                       {{c.x1, 48}, right, {}},
                                       {{c.x0, 48}, left, {}}});
    }
    EXPECT_TRUE(device.SavePng(picture.string()));
    device.Shutdown();
    return picture;
}

// Big-endian bytes of a PNG chunk, its checksum after it.
void AppendPngChunk(std::string& png, const char* type, const std::string& data) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    const auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    const std::string body = std::string(type) + data;
    uint32_t crc = 0xffffffffu;
    for (unsigned char b : body) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
    png += be32(static_cast<uint32_t>(data.size())) + body + be32(crc ^ 0xffffffffu);
}

// The ragged picture's size, 256x48, as a PNG of three bytes a pixel (no see-through pixels but one colour
// marked transparent, as such files do): colours change across (down, the headless target's sampling of a
// tall texture may slip a row), and a block of the marked colour lies inside the first part cut below.
std::filesystem::path WriteRgbPictureWithATransparentColour() {
    const auto picture = std::filesystem::temp_directory_path() / ("hh_rgb_" + std::to_string(::getpid()) + ".png");
    constexpr int w = 256, h = 48;
    std::string rows;
    for (int y = 0; y < h; ++y) {
        rows += '\0';  // no filter
        for (int x = 0; x < w; ++x) {
            const bool marked = x >= 100 && x < 140 && y >= 10 && y < 26;
            rows += marked ? std::string{'\xff', '\0', '\xff'}
                           : std::string{static_cast<char>(x), static_cast<char>(x / 2), static_cast<char>(255 - x)};
        }
    }
    std::string deflated = "\x78\x01";  // stored blocks
    uint32_t a = 1, b = 0;
    for (unsigned char c : rows) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    for (size_t at = 0; at < rows.size(); at += 65535) {
        const size_t n = std::min<size_t>(65535, rows.size() - at);
        deflated += static_cast<char>(at + n == rows.size() ? 1 : 0);
        deflated += {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(~n),
                     static_cast<char>(~n >> 8)};
        deflated += rows.substr(at, n);
    }
    const uint32_t adler = (b << 16) | a;
    deflated += {static_cast<char>(adler >> 24), static_cast<char>(adler >> 16), static_cast<char>(adler >> 8),
                 static_cast<char>(adler)};
    std::string png = "\x89PNG\r\n\x1a\n";
    AppendPngChunk(png, "IHDR",
                   std::string{'\0', '\0', '\1', '\0', '\0', '\0', '\0', static_cast<char>(h), 8, 2, 0, 0, 0});
    AppendPngChunk(png, "tRNS", std::string{'\0', '\xff', '\0', '\0', '\0', '\xff'});
    AppendPngChunk(png, "IDAT", deflated);
    AppendPngChunk(png, "IEND", "");
    std::ofstream(picture, std::ios::binary) << png;
    return picture;
}

// The picture drawn over the whole 256x48 screen at one pixel a picture pixel, mirrored or not, through a
// camera's drawing (which may cut it) or as one plain quad; the pixels.
std::vector<unsigned char> DrawAcrossTheScreen(RenderDevice& device, const TexturePtr& texture, bool mirrored,
                                               bool throughCamera) {
    test::EngineHarness engine;
    Camera& camera = engine.EmptyScene().CreateObject("camera").AddComponent<Camera>();
    camera.SetOrthographicSize(24);
    const float l = mirrored ? 1.0f : 0.0f, r = 1.0f - l;
    device.BeginFrame(Color::Hex(0x3366cc));
    if (throughCamera) {
        DrawContext context(device, camera);
        const Vec2 corners[4] = {{-128, -24}, {128, -24}, {128, 24}, {-128, 24}};
        const Vec2 uvs[4] = {{l, 1}, {r, 1}, {r, 0}, {l, 0}};
        context.Quad(texture.get(), corners, uvs, Color::White());
    } else {
        const Color c = Color::White();
        device.DrawTriangles(texture.get(), {{{0, 0}, c, {l, 0}},
                                             {{256, 0}, c, {r, 0}},
                                             {{256, 48}, c, {r, 1}},
                                             {{0, 0}, c, {l, 0}},
                                             {{256, 48}, c, {r, 1}},
                                             {{0, 48}, c, {l, 1}}});
    }
    std::vector<unsigned char> pixels = device.ReadPixels();
    device.EndFrame();
    return pixels;
}

// Parts of the ragged picture, one inside and one reaching past its corner (cut to what lies inside): each
// drawn one to one from the top left gives the pixels of the whole picture drawn at that offset, there.
void CheckPartsAgainstTheWhole(RenderDevice& device, const std::filesystem::path& picture) {
    const TexturePtr whole = device.LoadTexture(picture.string());
    const struct {
        PixelRect part;
        int w, h;
    } cases[] = {{{96, 8, 64, 40}, 64, 40}, {{200, 30, 100, 100}, 56, 18}};
    const auto drawn = [&](const TexturePtr& texture, float x, float y) {
        const Color c = Color::White();
        const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
        device.BeginFrame(Color::Black());
        device.DrawTriangles(texture.get(), {{{x, y}, c, {0, 0}},
                                             {{x + w, y}, c, {1, 0}},
                                             {{x + w, y + h}, c, {1, 1}},
                                             {{x, y}, c, {0, 0}},
                                             {{x + w, y + h}, c, {1, 1}},
                                             {{x, y + h}, c, {0, 1}}});
        std::vector<unsigned char> pixels = device.ReadPixels();
        device.EndFrame();
        return pixels;
    };
    for (const auto& c : cases) {
        PictureFit fit{{0.0f, 0.0f}};
        fit.part = c.part;
        const TexturePtr part = device.LoadTexture(picture.string(), fit);
        EXPECT_EQ(part->Width(), c.w);
        EXPECT_EQ(part->Height(), c.h);
        const std::vector<unsigned char> fromPart = drawn(part, 0, 0);
        const std::vector<unsigned char> fromWhole = drawn(whole, -static_cast<float>(c.part.x),
                                                           -static_cast<float>(c.part.y));
        const int width = device.Width();
        int differing = 0;
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                for (int k = 0; k < 3; ++k) {
                    const size_t i = (static_cast<size_t>(y) * width + x) * 4 + k;
                    differing += std::abs(int{fromPart[i]} - int{fromWhole[i]}) > 3;
                }
        EXPECT_EQ(differing, 0) << "part at " << c.part.x << "," << c.part.y;
    }
}

// Draws a picture's checks into a headless target of the given size, as InAWindow does into a window, and
// removes the picture.
void OffScreen(int width, int height, const std::filesystem::path& picture,
               const std::function<void(RenderDevice&, const std::filesystem::path&)>& check) {
    RenderDevice& device = RenderDevice::Instance();
    const bool made = device.CreateOffscreen(width, height);
    EXPECT_TRUE(made);
    if (made) check(device, picture);
    device.Shutdown();
    std::filesystem::remove(picture);
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
}

TEST(RenderDevice, TheHeadlessTargetBlendsSeeThroughTintedAndClippedDraws) {
    OffScreen(40, 8, WritePlainPicture(), DrawAndCheckBlendingSquares);
}

TEST(RenderDevice, APartOfAPictureHoldsThePixelsOfThatPart) {
    OffScreen(256, 48, WriteRaggedPicture(), CheckPartsAgainstTheWhole);
}

// Opens a window of the given size (after a started driver warm-up, which it then lets go), draws through it
// and closes it again; false (nothing drawn) where no window can open.
bool InAWindow(const char* title, int width, int height, const std::function<void(RenderDevice&)>& draw,
               GraphicsDriverWarmUp* driverWarmUp = nullptr, bool drawInSoftware = false) {
    RenderDevice& device = RenderDevice::Instance();
    Window window;
    const bool opened = window.Open(title, width, height, false, false, driverWarmUp, drawInSoftware) &&
                        device.AttachWindow(window);
    if (driverWarmUp) driverWarmUp->Release();
    if (opened) {
        draw(device);
        device.Shutdown();
    }
    Screen::SetSize(Screen::kReferenceWidth, Screen::kReferenceHeight);
    return opened;
}

// InAWindow twice: drawn through GL, then with the game's own software drawing; false where no window opens.
bool InWindowsOfBothDrawings(const char* title, int width, int height, const std::function<void(RenderDevice&)>& draw) {
    for (bool software : {false, true}) {
        SCOPED_TRACE(software ? "drawn in software" : "drawn through GL");
        if (!InAWindow(title, width, height, draw, nullptr, software)) return false;
    }
    return true;
}

// Colour channels of two frames that differ by more than rounding.
int DifferingChannels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    EXPECT_EQ(a.size(), b.size());
    int differing = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += std::abs(int{a[i]} - int{b[i]}) > 3;
    return differing;
}

// A window (premultiplied colours, shaders of its own) must draw what the headless target draws. A suite of
// its own: the X and GL libraries a window loads keep allocations past the test's end, so the sanitized run
// checks this suite, as it does the end-to-end tests, without the leak checker.
TEST(RenderDeviceInAWindow, BlendsAsTheHeadlessTargetDoes) {
    const std::filesystem::path picture = WritePlainPicture();
    const bool opened = InWindowsOfBothDrawings("blending", 64, 64, [&](RenderDevice& device) {
        DrawAndCheckBlendingSquares(device, picture);
    });
    std::filesystem::remove(picture);
    if (!opened) GTEST_SKIP() << "no window can open here";
}

// The driver loaded on a thread first, through a connection of its own that goes once the window has its GL.
TEST(RenderDeviceInAWindow, DrawsAsBeforeAfterItsDriverWasLoadedOnAThread) {
    const std::filesystem::path picture = WritePlainPicture();
    GraphicsDriverWarmUp warmUp;
    warmUp.Start();
    const bool opened = InAWindow(
        "warmed up", 64, 64, [&](RenderDevice& device) { DrawAndCheckBlendingSquares(device, picture); }, &warmUp);
    std::filesystem::remove(picture);
    if (!opened) GTEST_SKIP() << "no window can open here";
}

// Environment variables as they were, put back when it goes (whatever a test set or unset meanwhile).
class SavedEnvironment {
public:
    SavedEnvironment(std::initializer_list<const char*> names) {
        for (const char* name : names) {
            const char* value = std::getenv(name);
            kept_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    ~SavedEnvironment() {
        for (const auto& [name, value] : kept_)
            value ? setenv(name.c_str(), value->c_str(), 1) : unsetenv(name.c_str());
    }
    SavedEnvironment(const SavedEnvironment&) = delete;
    SavedEnvironment& operator=(const SavedEnvironment&) = delete;

    // The value a name had, or the fallback where it had none.
    std::string Was(const std::string& name, const std::string& fallback) const {
        for (const auto& [n, value] : kept_)
            if (n == name && value) return *value;
        return fallback;
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> kept_;
};

// Without a display to warm up for, nothing starts and nothing waits.
TEST(GraphicsDriverWarmUp, WithoutAnXDisplayNothingStartsAndNothingWaits) {
    const SavedEnvironment saved{"DISPLAY"};
    unsetenv("DISPLAY");
    GraphicsDriverWarmUp warmUp;
    warmUp.Start();
    warmUp.WaitForDriver();
    warmUp.Release();
}

// Mesa's driver file is loaded directly only where Mesa's GL will be the one asked for it, and found where Mesa
// looks: its drivers' variable first (every folder of it, a "tls" one before the plain one), else beside its GL.
TEST(GraphicsDriverWarmUp, FindsMesasDriverFileOnlyWhereMesaDrawsForTheDisplay) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("hh_mesa_" + std::to_string(::getpid()));
    const auto touch = [&](const std::filesystem::path& file) {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    };
    const std::filesystem::path gl = root / "lib", nvidiaGl = root / "lib-nvidia", other = root / "other";
    touch(gl / "dri" / "swrast_dri.so");
    touch(nvidiaGl / "dri" / "swrast_dri.so");
    touch(nvidiaGl / "libGLX_nvidia.so.0");
    touch(other / "tls" / "swrast_dri.so");
    touch(other / "swrast_dri.so");
    const char* names[] = {"__GLX_VENDOR_LIBRARY_NAME", "LIBGL_ALWAYS_INDIRECT", "LIBGL_DRIVERS_PATH",
                           "LIBGL_DRIVERS_DIR"};
    const SavedEnvironment saved{names[0], names[1], names[2], names[3]};
    struct Case {
        std::filesystem::path glFolder;
        std::vector<std::pair<const char*, std::string>> env;
        std::filesystem::path expected;  // empty: none
    };
    const std::vector<Case> cases = {
        {gl, {}, gl / "dri" / "swrast_dri.so"},
        {gl, {{"__GLX_VENDOR_LIBRARY_NAME", "mesa"}}, gl / "dri" / "swrast_dri.so"},
        {gl, {{"__GLX_VENDOR_LIBRARY_NAME", "nvidia"}}, {}},
        {gl, {{"LIBGL_ALWAYS_INDIRECT", "1"}}, {}},
        {gl, {{"LIBGL_ALWAYS_INDIRECT", "Yes"}}, {}},
        {gl, {{"LIBGL_ALWAYS_INDIRECT", "no"}}, gl / "dri" / "swrast_dri.so"},
        {gl, {{"LIBGL_ALWAYS_INDIRECT", ""}}, gl / "dri" / "swrast_dri.so"},
        {nvidiaGl, {}, {}},
        {gl, {{"LIBGL_DRIVERS_PATH", "/no/such/folder::" + other.string()}}, other / "tls" / "swrast_dri.so"},
        {gl, {{"LIBGL_DRIVERS_DIR", (root / "empty").string()}}, {}},
        {root / "nothing", {}, {}},
        {"", {}, {}},
    };
    for (const Case& c : cases) {
        for (const char* name : names) unsetenv(name);
        for (const auto& [name, value] : c.env) setenv(name, value.c_str(), 1);
        EXPECT_EQ(GraphicsDriverWarmUp::MesaDriverFile(c.glFolder.string()), c.expected.string())
            << c.glFolder << (c.env.empty() ? "" : " with " + std::string(c.env[0].first) + "=" + c.env[0].second);
    }
    std::filesystem::remove_all(root);
}

// Software drawing where GL could only be a software driver: a machine without a graphics device, or GL told
// to draw in software; as chosen otherwise.
TEST(DrawingChoice, DrawsInSoftwareWhereTheMachineHasNoGraphicsDevice) {
    const std::filesystem::path root = std::filesystem::temp_directory_path() /
                                       ("hh_dev_" + std::to_string(::getpid()));
    const auto devices = [&](const char* name, std::initializer_list<const char*> files) {
        const std::filesystem::path folder = root / name;
        std::filesystem::create_directories(folder);
        for (const char* f : files) {
            std::filesystem::create_directories((folder / f).parent_path());
            std::ofstream(folder / f) << "";
        }
        return folder.string();
    };
    const SavedEnvironment saved{"LIBGL_ALWAYS_SOFTWARE"};
    using Way = DrawingChoice::Way;
    const struct {
        Way way;
        std::string folder;
        const char* alwaysSoftware;  // null: unset
        bool software;
    } cases[] = {
        {Way::kAuto, devices("none", {"null", "dri/by-path/x"}), nullptr, true},
        {Way::kAuto, devices("render", {"dri/renderD128"}), nullptr, false},
        {Way::kAuto, devices("card", {"dri/card0"}), nullptr, false},
        {Way::kAuto, devices("nvidia", {"nvidia0"}), nullptr, false},
        {Way::kAuto, (root / "render").string(), "true", true},
        {Way::kAuto, (root / "render").string(), "0", false},
        {Way::kAuto, (root / "missing").string(), nullptr, true},
        {Way::kGraphicsDriver, (root / "none").string(), nullptr, false},
        {Way::kSoftware, (root / "render").string(), nullptr, true},
    };
    for (const auto& c : cases) {
        c.alwaysSoftware ? setenv("LIBGL_ALWAYS_SOFTWARE", c.alwaysSoftware, 1) : unsetenv("LIBGL_ALWAYS_SOFTWARE");
        EXPECT_EQ(DrawingChoice::DrawsInSoftware(c.way, c.folder), c.software)
            << c.folder << " " << (c.alwaysSoftware ? c.alwaysSoftware : "");
    }
    EXPECT_EQ(DrawingChoice::Parse("software"), Way::kSoftware);
    EXPECT_EQ(DrawingChoice::Parse("gl"), Way::kGraphicsDriver);
    EXPECT_EQ(DrawingChoice::Parse("auto"), Way::kAuto);
    EXPECT_FALSE(DrawingChoice::Parse("GL").has_value());
    std::filesystem::remove_all(root);
}

// A session without a message bus: opening the window starts no bus of its own (a program forked from a game
// whose threads hold locks can hang on them). A stand-in for the bus's launcher notes whether it was run.
TEST(RenderDeviceInAWindow, OpensWithoutStartingAMessageBusWhereTheSessionHasNone) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("hh-no-bus-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path launched = folder / "launched";
    std::ofstream(folder / "dbus-launch") << "#!/bin/sh\ntouch '" << launched.string() << "'\nexit 1\n";
    std::filesystem::permissions(folder / "dbus-launch", std::filesystem::perms::owner_all);
    const SavedEnvironment saved{"PATH", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"};
    setenv("PATH", (folder.string() + ":" + saved.Was("PATH", "/usr/bin")).c_str(), 1);
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");

    const bool opened = InAWindow("no bus", 64, 64, [](RenderDevice&) {});
    const bool busStarted = std::filesystem::exists(launched);
    std::filesystem::remove_all(folder);
    if (!opened) GTEST_SKIP() << "no window can open here";
    EXPECT_FALSE(busStarted);
}

// Drawn in strips as tall as its columns, its opaque bottom rows without blending.
TEST(RenderDeviceInAWindow, APictureWithARaggedTopIsDrawnInPartsWithThePixelsOfOneQuad) {
    const std::filesystem::path picture = WriteRaggedPicture();
    const bool opened = InWindowsOfBothDrawings("strips", 256, 48, [&](RenderDevice& device) {
        TexturePtr texture = device.LoadTexture(picture.string());
        device.PrepareToDraw(*texture);
        EXPECT_FALSE(texture->ContentStrips().empty());
        EXPECT_LT(texture->OpaqueFrom(), 1.0f);
        for (bool mirrored : {false, true}) {
            const std::vector<unsigned char> whole = DrawAcrossTheScreen(device, texture, mirrored, false);
            EXPECT_EQ(DifferingChannels(DrawAcrossTheScreen(device, texture, mirrored, true), whole), 0)
                << (mirrored ? "mirrored" : "as it is");
        }
    });
    std::filesystem::remove(picture);
    if (!opened) GTEST_SKIP() << "no window can open here";
}

// Decoded ahead on the window's workers and kept in an atlas page or a texture of its own; a picture of three
// bytes a pixel is cut in its own pixels, its transparent colour going with the part.
TEST(RenderDeviceInAWindow, APartOfAPictureHoldsThePixelsOfThatPart) {
    for (const std::filesystem::path& picture : {WriteRaggedPicture(), WriteRgbPictureWithATransparentColour()}) {
        const bool opened = InWindowsOfBothDrawings("parts", 256, 48, [&](RenderDevice& device) {
            CheckPartsAgainstTheWhole(device, picture);
        });
        std::filesystem::remove(picture);
        if (!opened) GTEST_SKIP() << "no window can open here";
    }
}

// Behind a ragged picture, a plain one: each strip of the ragged picture hides what lies behind its opaque
// rows, and what is left out must not change a pixel of what the camera draws.
TEST(RenderDeviceInAWindow, WhatARaggedPictureHidesIsLeftOutWithoutChangingAPixel) {
    const std::filesystem::path picture = WriteRaggedPicture();
    const bool opened = InWindowsOfBothDrawings("hidden", 256, 48, [&](RenderDevice& device) {
        std::vector<unsigned char> sky;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) sky.insert(sky.end(), {static_cast<unsigned char>(x * 32), 90, 200, 255});
        const TexturePtr skyTexture = device.CreateTexture(8, 8, sky), ragged = device.LoadTexture(picture.string());
        device.PrepareToDraw(*ragged);
        std::vector<unsigned char> cut;
        {
            test::EngineHarness engine;
            Scene& scene = engine.EmptyScene();
            Camera& camera = scene.CreateObject("camera").AddComponent<Camera>();
            camera.SetOrthographicSize(24);  // a pixel a unit
            GameObject& back = scene.CreateObject("sky");
            back.GetTransform().SetLocalScale(Vec3{32, 6, 1});  // 8x8 pixels of picture over the 256x48 screen
            back.AddComponent<SpriteRenderer>(Sprite::FromTexture(skyTexture, 1.0f)).SetOrderInLayer(0);
            scene.CreateObject("hills")
                .AddComponent<SpriteRenderer>(Sprite::FromTexture(ragged, 1.0f))
                .SetOrderInLayer(1);
            engine.Frames(1);
            device.BeginFrame(Color::Black());
            RenderWorld::RenderFrame(engine.scenes, device);
            cut = device.ReadPixels();
            device.EndFrame();
        }
        // The same two pictures as plain quads over the whole screen.
        device.BeginFrame(Color::Black());
        const Color white = Color::White();
        for (const TexturePtr& t : {skyTexture, ragged})
            device.DrawTriangles(t.get(), {{{0, 0}, white, {0, 0}},
                                           {{256, 0}, white, {1, 0}},
                                           {{256, 48}, white, {1, 1}},
                                           {{0, 0}, white, {0, 0}},
                                           {{256, 48}, white, {1, 1}},
                                           {{0, 48}, white, {0, 1}}});
        EXPECT_EQ(DifferingChannels(cut, device.ReadPixels()), 0);
        device.EndFrame();
    });
    std::filesystem::remove(picture);
    if (!opened) GTEST_SKIP() << "no window can open here";
}

// Pictures at fractional places, scaled, turned, tinted, faded corner to corner, clipped and plain: a frame
// of a window's software drawing must hold the pixels the window's GL draws.
std::vector<unsigned char> DrawAVariedFrame(RenderDevice& device) {
    std::vector<unsigned char> checks;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool dark = ((x / 2) + (y / 2)) % 2 == 1;
            checks.insert(checks.end(),
                          {static_cast<unsigned char>(dark ? 40 : 250), static_cast<unsigned char>(x * 16),
                           static_cast<unsigned char>(y * 16), static_cast<unsigned char>(80 + y * 10)});
        }
    const TexturePtr picture = device.CreateTexture(16, 16, checks);
    const auto quad = [&](Vec2 at, float size, float turn, const Color(&c)[4]) {
        Vec2 p[4];
        const Vec2 corner[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < 4; ++i) {
            const float x = corner[i].x * size, y = corner[i].y * size;
            p[i] = {at.x + x * std::cos(turn) - y * std::sin(turn), at.y + x * std::sin(turn) + y * std::cos(turn)};
        }
        return std::vector<Vertex>{{p[0], c[0], corner[0]}, {p[1], c[1], corner[1]}, {p[2], c[2], corner[2]},
                                   {p[0], c[0], corner[0]}, {p[2], c[2], corner[2]}, {p[3], c[3], corner[3]}};
    };
    const Color w = Color::White();
    const Color white[4] = {w, w, w, w},
                tinted[4] = {{1, 0.5f, 0.2f, 1}, {1, 0.5f, 0.2f, 1}, {1, 0.5f, 0.2f, 1}, {1, 0.5f, 0.2f, 1}};
    const Color faded[4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.2f}, {1, 1, 1, 0.8f}};
    device.BeginFrame(Color::Hex(0x3366cc));
    device.DrawTriangles(picture.get(), quad({2, 2}, 16, 0, white));            // one to one
    device.DrawTriangles(picture.get(), quad({44.5f, 40.5f}, 12, 0, white));    // edges on pixel centres
    device.DrawTriangles(picture.get(), quad({20.3f, 4.7f}, 27.2f, 0, white));  // scaled, between pixels
    device.DrawTriangles(picture.get(), quad({70.5f, 2.25f}, 24, 0.5f, tinted));
    device.DrawTriangles(picture.get(), quad({6.6f, 34.1f}, 20, -0.3f, faded));
    device.DrawTriangles(nullptr, quad({40, 34}, 22, 0.2f, faded));
    device.SetClip({70, 30, 14, 20});
    device.DrawTriangles(picture.get(), quad({66.4f, 28}, 30, 0, white));
    device.SetClip({});
    std::vector<unsigned char> pixels = device.ReadPixels();
    device.EndFrame();
    return pixels;
}

TEST(RenderDeviceInAWindow, TheSoftwareDrawingGivesThePixelsOfTheGraphicsDriver) {
    std::vector<unsigned char> frames[2];
    for (bool software : {false, true}) {
        test::LogCapture log;
        const bool opened = InAWindow(
            "software", 100, 64, [&](RenderDevice& device) { frames[software] = DrawAVariedFrame(device); }, nullptr,
            software);
        if (!opened) GTEST_SKIP() << "no window can open here";
        EXPECT_NE(log.Text().find(software ? "drawing with the game's own software drawing" : "drawing with OpenGL"),
                  std::string::npos)
            << log.Text();
    }
    ASSERT_EQ(frames[1].size(), size_t{100} * 64 * 4);
    EXPECT_EQ(DifferingChannels(frames[0], frames[1]), 0);
    const unsigned char* corner = &frames[1][(static_cast<size_t>(60) * 100 + 98) * 4];  // the clear, untouched
    EXPECT_EQ(std::vector<unsigned char>(corner, corner + 3), (std::vector<unsigned char>{0x33, 0x66, 0xcc}));
}

}  // namespace
}  // namespace hh
