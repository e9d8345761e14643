// The offscreen renderer: what lands where on the PNG, the canvas on screens of other shapes, fills, determinism.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/platform/sdl/offscreen_screenshotter.h"
#include "engine/platform/sdl/sdl_resource_reader.h"
#include "engine/platform/sdl/sprite_textures.h"
#include "engine/platform/sdl/texture_cache.h"
#include "engine/render/screen_fit.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Left half red, right half green: shows position, mirroring, cropping and rotation at once.
constexpr const char* kBoxSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">)"
                                R"(<rect x="0" y="0" width="32" height="64" fill="#ff0000"/>)"
                                R"(<rect x="32" y="0" width="32" height="64" fill="#00ff00"/></svg>)";

// The same numbers as kBack below, which lets a test recognise pixels that nothing was drawn on.
constexpr Color kClear = Color::Rgb(20, 30, 40);

struct Rgb {
    int r, g, b;
};

// Gives each test its own data folder with the test sprite and the fonts, and keeps the last
// rendered picture for the pixel checks.
class SdlScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // Process id and test name together keep tests that run at the same time out of each
        // other's folder.
        root_ = fs::temp_directory_path() / ("orchardia_sdl_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier run that stopped halfway may have left files under the same name.
        fs::remove_all(root_);
        fs::create_directories(root_ / "sprites/test");
        std::ofstream(root_ / "sprites/test/box.svg") << kBoxSvg;
        fs::create_directories(root_ / "fonts");
        // The fonts are copied only if they are there; the text tests that need them look in the
        // new folder and skip themselves if it has none.
        for (const char* font : {"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf"}) {
            fs::path from = fs::path(ORCHARDIA_ASSETS_DIR) / "fonts" / font;
            if (fs::exists(from)) fs::copy_file(from, root_ / "fonts" / font);
        }
    }
    void TearDown() override {
        // Still null in tests that never call Render.
        if (image_) SDL_FreeSurface(image_);
        fs::remove_all(root_);
        Log::SetEcho(true);
    }

    static DrawList WithClear() {
        DrawList list;
        list.clearColor = kClear;
        return list;
    }
    // By default the box covers x 150 to 250 and y 250 to 350, red left of x 200 and green right
    // of it. The probe points in the tests follow from these numbers.
    static DrawCommand Box(Vec2 center = {200, 300}) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Sprite;
        // A resource name, not a path: it leads to sprites/test/box.svg below the root, with the
        // folder in lower case and the extension added.
        c.sprite = "Sprites/test/box";
        c.center = center;
        c.size = {100, 100};
        return c;
    }

    // Renders and loads the PNG back; later Pixel calls read it.
    void Render(const DrawList& list, int width = kCanvasWidth, int height = kCanvasHeight) {
        std::string path = (root_ / "shot.png").string();
        ASSERT_TRUE(MakeOffscreenScreenshotter(root_.string(), width, height)(list, path));
        // A test may render several times, so the previous picture is freed before its pointer is
        // overwritten.
        if (image_) SDL_FreeSurface(image_);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // One fixed pixel layout, whatever the PNG loader returned, is what lets Pixel read a
        // whole 32-bit value.
        image_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(image_->w, width);
        ASSERT_EQ(image_->h, height);
    }
    // Coordinates are cut to whole pixels and not checked against the size, so callers must stay
    // inside the picture.
    Rgb Pixel(float x, float y) const {
        int ix = static_cast<int>(x), iy = static_cast<int>(y);
        // Rows are stepped by the pitch in bytes because a surface may pad its rows beyond the
        // visible width.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image_->pixels) + iy * image_->pitch);
        uint32_t p = row[ix];
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // Columns of the band [top, bottom) holding a pixel brighter than the background.
    std::pair<int, int> BrightColumns(int top, int bottom) const {
        // A band with no bright pixel returns the image width and -1. Tests use this: a first
        // column below the width means ink was found, a last column of -1 means none.
        int first = image_->w, last = -1;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < image_->w; ++x)
                if (Pixel(x, y).r > 150) first = std::min(first, x), last = std::max(last, x);
        return {first, last};
    }

    fs::path root_;
    SDL_Surface* image_ = nullptr;
};

::testing::AssertionResult Near(Rgb actual, Rgb expected) {
    // Twelve steps per channel leave room for rounding and blending, while the colours compared in
    // these tests lie further apart than that.
    if (std::abs(actual.r - expected.r) <= 12 && std::abs(actual.g - expected.g) <= 12 &&
        std::abs(actual.b - expected.b) <= 12)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb(" << actual.r << "," << actual.g << "," << actual.b << ") is not rgb("
                                         << expected.r << "," << expected.g << "," << expected.b << ")";
}

constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBack{20, 30, 40}, kBlack{0, 0, 0};

TEST_F(SdlScreenshotTest, SpriteAndRoundedRectLandWhereTheCanvasPutsThem) {
    DrawList list = WithClear();
    list.commands.push_back(Box());
    DrawCommand rect;
    rect.kind = DrawCommand::Kind::Rect;
    rect.center = {500, 900};
    rect.size = {200, 100};
    rect.color = Color::Rgb(0, 0, 255);
    rect.cornerRadius = 30;
    list.commands.push_back(rect);
    Render(list);

    // These probes lie 10 px inside the left and right edges of the box, and the third lies 10 px
    // above its top.
    EXPECT_TRUE(Near(Pixel(160, 300), kRed));
    EXPECT_TRUE(Near(Pixel(240, 300), kGreen));
    EXPECT_TRUE(Near(Pixel(200, 240), kBack));
    EXPECT_TRUE(Near(Pixel(500, 900), kBlue));
    // The rectangle covers x 400 to 600 and y 850 to 950, so this point and the next sit 3 px
    // inside the middle of two edges, where rounding must not reach.
    EXPECT_TRUE(Near(Pixel(403, 900), kBlue));
    EXPECT_TRUE(Near(Pixel(500, 853), kBlue));
    // The corner's arc is centred on (430, 880). This point is 27 px away both ways, about 38 px
    // in all, which is beyond the radius of 30.
    EXPECT_TRUE(Near(Pixel(403, 853), kBack)) << "the corner is rounded off";
}

TEST_F(SdlScreenshotTest, AClippedCommandShowsOnlyInsideItsShapeEvenRotated) {
    // An L of two boxes: the top-left quarter of the sprite's square is cut away.
    DrawList list = WithClear();
    // A clip is the union of its boxes: the lower half of the sprite plus its upper right quarter.
    list.clips.push_back({{{{150, 300}, {250, 350}}, {{200, 250}, {250, 300}}}});
    DrawCommand box = Box();
    box.clip = 0;
    list.commands.push_back(box);
    DrawCommand turned = Box({500, 300});
    turned.rotationDegrees = 45;
    // An index into the list's clips. The shape is appended on the next line, which is early
    // enough because the index is used only at drawing time.
    turned.clip = 1;
    list.clips.push_back({{{{400, 200}, {500, 400}}}});
    list.commands.push_back(turned);
    Render(list);
    EXPECT_TRUE(Near(Pixel(175, 275), kBack)) << "outside the shape";
    EXPECT_TRUE(Near(Pixel(225, 275), kGreen));
    EXPECT_TRUE(Near(Pixel(175, 325), kRed));
    EXPECT_TRUE(Near(Pixel(225, 325), kGreen));
    EXPECT_TRUE(Near(Pixel(200, 240), kBack)) << "nor past the sprite";
    // Turned by 45 degrees the box reaches about 71 px to each side of x 500, so both probes lie
    // on the sprite. The clip ends at x 500 and hides the right one.
    EXPECT_TRUE(Near(Pixel(470, 300), kRed)) << "the rotated sprite inside its box";
    EXPECT_TRUE(Near(Pixel(530, 300), kBack)) << "and cut where the box ends";
}

struct FitCase {
    int width, height;
    float sideX, sideY;  // screen beyond the canvas on each side, output pixels
};

TEST_F(SdlScreenshotTest, CanvasSitsInTheMiddleOfAnyOutputWithNoBars) {
    // An 800 px wide output keeps scale 1 and has 80 px to spare, 40 on each side. At 1000 x 1000
    // the scale is 1000/1280, the canvas is 562.5 px wide and 218.75 px remain on each side.
    for (FitCase c : {FitCase{720, 1280, 0, 0}, FitCase{800, 1280, 40, 0}, FitCase{720, 1400, 0, 60},
                      FitCase{1440, 2560, 0, 0}, FitCase{1000, 1000, 218.75f, 0}}) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
        ScreenFit box = ScreenFit::Of(c.width, c.height);
        EXPECT_FLOAT_EQ(box.x, c.sideX);
        EXPECT_FLOAT_EQ(box.y, c.sideY);
        DrawList list = WithClear();
        list.commands.push_back(Box());
        Render(list, c.width, c.height);
        // Beyond the canvas the screen goes on in the scene's own colour, never black.
        EXPECT_TRUE(Near(Pixel(0, 0), kBack));
        EXPECT_TRUE(Near(Pixel(c.width - 1, c.height - 1), kBack));
        Vec2 corner = box.ToOutput({3, 3});
        EXPECT_TRUE(Near(Pixel(corner.x, corner.y), kBack));
        // Probes are given in canvas units and converted, so the same two points are tested at
        // each output size.
        Vec2 red = box.ToOutput({160, 300}), green = box.ToOutput({240, 300});
        EXPECT_TRUE(Near(Pixel(red.x, red.y), kRed));
        EXPECT_TRUE(Near(Pixel(green.x, green.y), kGreen));
        // The sprite's edge is as sharp as the output: at 2x the red/green seam is still ~1 px wide.
        Vec2 seam = box.ToOutput({200, 300});
        EXPECT_TRUE(Near(Pixel(seam.x - 2, seam.y), kRed));
        EXPECT_TRUE(Near(Pixel(seam.x + 2, seam.y), kGreen));
    }
}

TEST_F(SdlScreenshotTest, SpriteAcrossTheCanvasEdgeGoesOnOntoTheWiderScreen) {
    DrawList list = WithClear();
    list.commands.push_back(Box({0, 640}));
    Render(list, 800, 1280);
    // The box covers canvas x -50 to 50, and the 40 px margin shifts that to -10 to 90 on the
    // output. Red ends at 40, green ends at 90, and 100 is background.
    EXPECT_TRUE(Near(Pixel(10, 640), kRed));
    EXPECT_TRUE(Near(Pixel(60, 640), kGreen));
    EXPECT_TRUE(Near(Pixel(100, 640), kBack));
}

struct SpriteCase {
    const char* name;
    // A plain function pointer, so the setup lambdas in the table cannot capture anything.
    void (*setup)(DrawCommand&);
    Vec2 probe;
    Rgb expected;
};

TEST_F(SdlScreenshotTest, FlipRotationFillAndTintChangeTheSprite) {
    // A quarter turn counter-clockwise brings the red left half to the bottom. Vertical fill grows
    // upwards from the bottom edge. Radial fill starts at the top and runs clockwise, so a quarter
    // keeps the top right and three quarters leave out just the top left.
    const SpriteCase cases[] = {
        {"mirrored", [](DrawCommand& c) { c.flipX = true; }, {165, 300}, kGreen},
        {"mirrored right", [](DrawCommand& c) { c.flipX = true; }, {235, 300}, kRed},
        {"turned a quarter counter-clockwise", [](DrawCommand& c) { c.rotationDegrees = 90; }, {200, 335}, kRed},
        {"turned, top", [](DrawCommand& c) { c.rotationDegrees = 90; }, {200, 265}, kGreen},
        {"horizontal half, kept",
         [](DrawCommand& c) { c.fill = FillMethod::Horizontal, c.fillAmount = 0.5f; },
         {175, 300},
         kRed},
        {"horizontal half, cut",
         [](DrawCommand& c) { c.fill = FillMethod::Horizontal, c.fillAmount = 0.5f; },
         {225, 300},
         kBack},
        {"horizontal half mirrored shows the green from the left",
         [](DrawCommand& c) { c.fill = FillMethod::Horizontal, c.fillAmount = 0.5f, c.flipX = true; },
         {175, 300},
         kGreen},
        {"vertical half, bottom kept",
         [](DrawCommand& c) { c.fill = FillMethod::Vertical, c.fillAmount = 0.5f; },
         {175, 330},
         kRed},
        {"vertical half, top cut",
         [](DrawCommand& c) { c.fill = FillMethod::Vertical, c.fillAmount = 0.5f; },
         {175, 270},
         kBack},
        {"radial quarter, top right",
         [](DrawCommand& c) { c.fill = FillMethod::Radial360, c.fillAmount = 0.25f; },
         {230, 270},
         kGreen},
        {"radial quarter, bottom right cut",
         [](DrawCommand& c) { c.fill = FillMethod::Radial360, c.fillAmount = 0.25f; },
         {230, 330},
         kBack},
        {"radial three quarters, bottom left",
         [](DrawCommand& c) { c.fill = FillMethod::Radial360, c.fillAmount = 0.75f; },
         {170, 330},
         kRed},
        {"radial three quarters, top left cut",
         [](DrawCommand& c) { c.fill = FillMethod::Radial360, c.fillAmount = 0.75f; },
         {170, 270},
         kBack},
        {"fill empty", [](DrawCommand& c) { c.fill = FillMethod::Vertical, c.fillAmount = 0; }, {175, 330}, kBack},
        {"tinted half transparent",
         [](DrawCommand& c) {
             // Half of red over the background gives 0.5 * 255 + 0.5 * 20, about 138, for red,
             // then 15 and 20 for the other two channels.
             c.color = {1, 1, 1, 0.5f};
         },
         {165, 300},
         Rgb{138, 15, 20}},
        {"tinted blue",
         [](DrawCommand& c) {
             // The tint multiplies channel by channel: pure red times pure blue leaves nothing, so
             // the result is black and not a mix.
             c.color = {0, 0, 1, 1};
         },
         {165, 300},
         kBlack},
    };
    for (const SpriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        DrawList list = WithClear();
        DrawCommand box = Box();
        // Changes are made to a fresh default box, so no case inherits from the one before.
        // Mirroring turns the picture but not the fill, which still keeps the left part of the
        // box.
        c.setup(box);
        list.commands.push_back(box);
        Render(list);
        EXPECT_TRUE(Near(Pixel(c.probe.x, c.probe.y), c.expected));
    }
}

TEST_F(SdlScreenshotTest, TextIsAlignedInItsBoxAndKeepsItsLines) {
    if (!fs::exists(root_ / "fonts/Comfortaa-Bold.ttf")) GTEST_SKIP() << "font not bundled in this build";
    struct Case {
        TextAlign align;
        int expectFirst, expectLast;  // -1: no expectation
    };
    for (Case c : {Case{TextAlign::Left, 60, -1}, Case{TextAlign::Right, -1, 660}, Case{TextAlign::Center, -1, -1}}) {
        SCOPED_TRACE(static_cast<int>(c.align));
        DrawList list = WithClear();
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = "Orchard\nOK";
        text.center = {360, 600};
        // With the centre at (360, 600) the box runs from x 60 to 660 and y 500 to 700; the
        // expected columns in the table are those side edges.
        text.size = {600, 200};
        text.fontSize = 48;
        text.bold = true;
        text.align = c.align;
        text.outlineColor = Color::Rgb(0, 0, 0);
        text.outlineWidth = 3;
        list.commands.push_back(text);
        Render(list);
        auto [first, last] = BrightColumns(500, 700);
        ASSERT_LT(first, last) << "no text drawn";
        if (c.expectFirst >= 0) {
            // Glyphs carry a little space of their own at the sides and the outline adds some ink,
            // hence the 8 px of tolerance.
            EXPECT_NEAR(first, c.expectFirst, 8);
        }
        if (c.expectLast >= 0) {
            EXPECT_NEAR(last, c.expectLast, 8);
        }
        if (c.align == TextAlign::Center) {
            // The middle is worked out from the outermost ink, so it holds whatever the width of
            // the text.
            EXPECT_NEAR((first + last) / 2.0, 360, 4);
        }
        // Two lines: bright pixels above and below the centre line, none far outside.
        EXPECT_LT(BrightColumns(540, 598).first, image_->w);
        // The two bands stop 2 px short of the centre line at y 600, so one line of text sitting
        // there would be less likely to satisfy both.
        EXPECT_LT(BrightColumns(602, 660).first, image_->w);
        EXPECT_EQ(BrightColumns(0, 480).second, -1);
        // The outline darkens the ring around the glyphs below the background.
        bool dark = false;
        // The background has red 20 and blue 40, so a pixel below 8 in both can come only from the
        // black outline.
        for (int y = 540; y < 660 && !dark; ++y)
            for (int x = 0; x < 720 && !dark; ++x) dark = Pixel(x, y).r < 8 && Pixel(x, y).b < 8;
        EXPECT_TRUE(dark);
    }
}

TEST_F(SdlScreenshotTest, TextTooLargeForItsBoxIsSetSmallerToStayInsideIt) {
    if (!fs::exists(root_ / "fonts/Comfortaa-Bold.ttf")) GTEST_SKIP() << "font not bundled in this build";
    struct Case {
        const char* what;
        std::string text;
        Vec2 size;
    };
    // The first text is too wide at size 48, the second too tall: four lines of 48 px are 192 px
    // even without spacing, in a box of 120. Each case makes a different side of the box force the
    // smaller size.
    const Case cases[] = {
        {"one line too wide", "Orchards of every season", {300, 120}},
        {"four lines too tall", "Orchard\nOrchard\nOrchard\nOrchard", {600, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawList list = WithClear();
        DrawCommand text;
        text.kind = DrawCommand::Kind::Text;
        text.text = c.text;
        text.center = {360, 600};
        text.size = c.size;
        text.fontSize = 48;
        text.bold = true;
        list.commands.push_back(text);
        Render(list);
        const float left = 360 - c.size.x / 2, top = 600 - c.size.y / 2;
        auto [first, last] = BrightColumns(static_cast<int>(top), static_cast<int>(top + c.size.y));
        ASSERT_LT(first, last) << "no text drawn";
        // Four pixels of slack on each side allow for soft glyph edges.
        EXPECT_GE(first, left - 4);
        EXPECT_LE(last, left + c.size.x + 4);
        // These two bands cover the full width of the picture above and below the box, so stray
        // ink is found even if it is also off to the side.
        EXPECT_EQ(BrightColumns(0, static_cast<int>(top) - 4).second, -1) << "ink above the box";
        EXPECT_EQ(BrightColumns(static_cast<int>(top + c.size.y) + 4, kCanvasHeight).second, -1) << "ink below the box";
    }
}

TEST_F(SdlScreenshotTest, DataFolderWithoutFontsDrawsTextInTheSystemsComfortaa) {
    const fs::path system = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    if (!fs::exists(system)) GTEST_SKIP() << "fonts-comfortaa is not installed";
    // Removes the copies made at set-up, which forces the font search past the data folder.
    fs::remove_all(root_ / "fonts");
    const size_t mark = Log::Mark();
    DrawList list = WithClear();
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "Orchard";
    text.center = {360, 600};
    text.size = {600, 200};
    text.fontSize = 48;
    text.bold = true;
    list.commands.push_back(text);
    Render(list);
    auto [first, last] = BrightColumns(560, 640);
    EXPECT_LT(first, last) << "no text drawn";
    // The log must name the font file actually used, so a run without bundled fonts can be told
    // from a normal one. The mark limits the search to lines from this render.
    EXPECT_TRUE(Log::ContainsSince(mark, "Font " + system.string() + " (the data folder has no"));
}

TEST_F(SdlScreenshotTest, SameListGivesIdenticalBytes) {
    DrawList list = WithClear();
    list.commands.push_back(Box());
    DrawCommand spun = Box({400, 700});
    // An odd angle and a partial radial fill bring in fractional coordinates, where a result that
    // varied from run to run would be most likely to show.
    spun.rotationDegrees = 33;
    spun.fill = FillMethod::Radial360;
    spun.fillAmount = 0.6f;
    list.commands.push_back(spun);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "Level 12";
    text.center = {360, 1000};
    text.outlineWidth = 2;
    text.outlineColor = Color::Rgb(60, 40, 20);
    list.commands.push_back(text);
    // Read in binary, so the comparison covers the raw bytes of the file.
    auto readAll = [](const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    std::string a = (root_ / "a.png").string(), b = (root_ / "b.png").string();
    ASSERT_TRUE(MakeOffscreenScreenshotter(root_.string())(list, a));
    // A second screenshotter starts without anything the first one cached, so equal files do not
    // depend on shared state.
    ASSERT_TRUE(MakeOffscreenScreenshotter(root_.string())(list, b));
    std::string bytesA = readAll(a);
    // Two empty files would also compare equal; this rules that out.
    EXPECT_GT(bytesA.size(), 100u);
    EXPECT_EQ(bytesA, readAll(b));
}

TEST_F(SdlScreenshotTest, MissingSpriteIsReportedOnceAndDrawnAsASoftPlaceholder) {
    size_t mark = Log::Mark();
    DrawList list = WithClear();
    DrawCommand ghost = Box();
    ghost.sprite = "Sprites/none/ghost";
    ghost.color = Color::Rgb(250, 250, 250);
    list.commands.push_back(ghost);
    // Listed twice and rendered twice below, so the missing file is asked for four times and may
    // be reported once.
    list.commands.push_back(ghost);
    // The same screenshotter takes both shots, because what it has already reported is not assumed
    // to carry over to a new one.
    auto shooter = MakeOffscreenScreenshotter(root_.string());
    std::string path = (root_ / "ghost.png").string();
    ASSERT_TRUE(shooter(list, path));
    ASSERT_TRUE(shooter(list, path));
    std::string file = (root_ / "sprites/none/ghost.svg").string();
    int reports = 0;
    // Each matching line adds one. The count is taken before Render, which makes another
    // screenshotter that may report the file again.
    for (size_t i = mark; i < Log::Lines().size(); ++i) reports += Log::Lines()[i].find(file) != std::string::npos;
    EXPECT_EQ(reports, 1);

    Render(list);
    Rgb centre = Pixel(200, 300);
    // Only a lower limit is checked: the placeholder is translucent or toned down, so it need not
    // reach the tint's 250 but must stand out from the background's 20.
    EXPECT_GT(centre.r, kBack.r + 40) << "placeholder drawn in the command's tint";
    EXPECT_TRUE(Near(Pixel(200, 240), kBack));
}

TEST_F(SdlScreenshotTest, OneColourSpriteIsKeptSmallAndCoversWhatItsFillAsks) {
    // A veil: one rectangle over the whole drawing, drawn across the screen.
    std::ofstream(root_ / "sprites/test/plain.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">)"
        << R"(<rect x="0" y="0" width="16" height="16" fill="#0000ff"/></svg>)";
    // The software renderer draws straight into this surface, so the surface has to outlive it and
    // is freed last.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    {
        // The inner block ends the texture store before the renderer is destroyed, since
        // destroying a renderer also frees its textures.
        SpriteTextures textures(renderer, root_.string());
        const SpriteTextures::Texture big = textures.Get("Sprites/test/plain", 832, 832);
        EXPECT_TRUE(big.flat);
        EXPECT_LE(big.width, 16) << "not a texture the size of the screen";
        // Another size returns the same texture: one colour can be stretched to any size, so a
        // second copy would only use memory.
        EXPECT_EQ(textures.Get("Sprites/test/plain", 400, 400).texture, big.texture);
        EXPECT_FALSE(textures.Get("Sprites/test/box", 400, 400).flat);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);

    DrawCommand veil = Box({360, 640});
    veil.sprite = "Sprites/test/plain";
    veil.size = {720, 1280};
    DrawList whole = WithClear();
    whole.commands.push_back(veil);
    Render(whole);
    // Two opposite corners and the centre show that the small texture is stretched over the whole
    // canvas with no soft border.
    for (Vec2 at : {Vec2{0, 0}, Vec2{719, 1279}, Vec2{360, 640}}) EXPECT_TRUE(Near(Pixel(at.x, at.y), kBlue));

    // The fill cuts the box to the pixel, not in steps of the small texture.
    veil.fill = FillMethod::Horizontal;
    veil.fillAmount = 0.37f;
    DrawList cut = WithClear();
    cut.commands.push_back(veil);
    Render(cut);
    // The cut falls at 266.4 px. One pixel of a 16 px wide texture would cover 45 px here, and
    // rounding to the nearest, 6 of 16, would put the cut at 270, so the right-hand probe would
    // fail.
    EXPECT_TRUE(Near(Pixel(0.37f * 720 - 2, 640), kBlue));
    EXPECT_TRUE(Near(Pixel(0.37f * 720 + 2, 640), kBack));
}

TEST_F(SdlScreenshotTest, UnwritablePathFailsWithAReason) {
    size_t mark = Log::Mark();
    // The folders in the path do not exist and are not created, so the call has to return false
    // and log the path.
    EXPECT_FALSE(MakeOffscreenScreenshotter(root_.string())(WithClear(), (root_ / "no/such/dir/x.png").string()));
    EXPECT_TRUE(Log::ContainsSince(mark, "x.png"));
}

TEST(SdlSpriteTextures, BucketsNeverShrinkAndStayClose) {
    // Sizes are rounded up to a multiple of 16, and the excess is at most 16 or an eighth,
    // whichever is larger. A need of 1000 may therefore give at most 1125.
    for (int needed = 1; needed <= 4096; ++needed) {
        int bucket = SpriteTextures::Bucket(static_cast<float>(needed));
        ASSERT_GE(bucket, needed);
        ASSERT_LE(bucket, needed + std::max(16, needed / 8)) << needed;
        ASSERT_EQ(bucket % 16, 0);
    }
    // A fractional need is rounded up: 47.2 does not fit into 47, and 48 is already a multiple of
    // 16.
    EXPECT_EQ(SpriteTextures::Bucket(47.2f), 48);
}

TEST(SdlTextureCache, BigTexturesNotDrawnForAWhileAreLetGoAndTheOthersStay) {
    // Equal to the area of entry 3, so an entry exactly at the limit still counts as small, while
    // 200 x 200 is well above it.
    constexpr int64_t kSmall = int64_t{64} * 64;
    TextureCache<int> cache(8);
    cache.Insert(1, {nullptr, 200, 200});
    cache.Insert(2, {nullptr, 200, 200});
    cache.Insert(3, {nullptr, 64, 64});
    for (int frame = 0; frame < 3; ++frame) {
        // Looking an entry up is what marks it as drawn in this frame; entries 2 and 3 are left
        // alone and grow older.
        ASSERT_NE(cache.Find(1), nullptr);
        cache.EndFrame(3, kSmall);
    }
    EXPECT_EQ(cache.Size(), 3u) << "three frames unused is not yet more than three";
    cache.Find(1);
    // The fourth frame without a lookup takes entry 2 past the limit of three. Entry 3 is just as
    // old but is spared for its size.
    cache.EndFrame(3, kSmall);
    EXPECT_EQ(cache.Find(2), nullptr) << "big and unused: let go";
    EXPECT_NE(cache.Find(3), nullptr) << "small: kept however long unused";
    EXPECT_NE(cache.Find(1), nullptr) << "drawn every frame: kept";
    EXPECT_EQ(cache.Size(), 2u);
}

TEST(SdlResourceReader, ReadsWholeBinaryFilesAndNothingForMissingOnes) {
    fs::path file = fs::temp_directory_path() / ("orchardia_rw_" + std::to_string(::getpid()));
    // The length is given because the text contains a zero byte, at which the plain constructor
    // would stop. The line-ending pair would show up any translation on reading.
    std::string bytes("a\0b\r\n\xff", 6);
    // The unnamed stream is closed at the end of this statement, so the bytes are on file before
    // the read below.
    std::ofstream(file, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileWithRWops(file.string(), 64).bytes, bytes);
    fs::remove(file);
    // A flag of its own tells a missing file from one that exists but is empty.
    EXPECT_TRUE(ReadFileWithRWops(file.string(), 64).missing);
}

}  // namespace
}  // namespace engine
