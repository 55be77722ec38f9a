// The drawing kit on real GDI+: shapes, opacity, the artwork and the system questions.
#include "app/draw/ui_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <string>

#include "gdiplus_canvas.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

TEST(RoundRect, IsOneClosedFigureWithinItsBox)
{
    Gdiplus::GraphicsPath path;
    ASSERT_EQ(addRoundRect(path, 10, 20, 100, 40, 8), Gdiplus::Ok);
    Gdiplus::RectF bounds;
    path.GetBounds(&bounds);
    EXPECT_NEAR(bounds.X, 10, 0.01);
    EXPECT_NEAR(bounds.Y, 20, 0.01);
    EXPECT_NEAR(bounds.Width, 100, 0.01);
    EXPECT_NEAR(bounds.Height, 40, 0.01);

    Gdiplus::GraphicsPathIterator figures(&path);
    EXPECT_EQ(figures.GetSubpathCount(), 1);
    // The corners are cut away; the middle of every edge is inside.
    EXPECT_FALSE(path.IsVisible(11.f, 21.f));
    EXPECT_FALSE(path.IsVisible(109.f, 59.f));
    for (auto [x, y] : {std::pair{60.f, 21.5f}, {60.f, 58.5f}, {11.5f, 40.f}, {108.5f, 40.f}})
        EXPECT_TRUE(path.IsVisible(x, y)) << x << "," << y;
}

TEST(RoundRect, HalfTheHeightGivesFullyRoundEnds)
{
    Gdiplus::GraphicsPath path;
    addRoundRect(path, 0, 0, 100, 40, 20);
    // Each end is a half circle around (20, 20) and (80, 20).
    for (float angle = 95; angle < 265; angle += 10) {
        const float radians = angle * 3.14159265f / 180;
        const float cx = 20 + 18.5f * std::cos(radians), cy = 20 - 18.5f * std::sin(radians);
        EXPECT_TRUE(path.IsVisible(cx, cy)) << angle;
        const float ox = 20 + 21.5f * std::cos(radians), oy = 20 - 21.5f * std::sin(radians);
        EXPECT_FALSE(path.IsVisible(ox, oy)) << angle;
    }
    EXPECT_TRUE(path.IsVisible(1.5f, 20.f));
    EXPECT_TRUE(path.IsVisible(98.5f, 20.f));
    // A straight top and bottom between the two ends.
    EXPECT_TRUE(path.IsVisible(50.f, 1.5f));
    EXPECT_TRUE(path.IsVisible(50.f, 38.5f));
}

// An 8 x 8 picture: the left half opaque red, the right half blue at half opacity.
std::unique_ptr<Gdiplus::Bitmap> halfRedHalfBlue()
{
    auto bitmap = std::make_unique<Gdiplus::Bitmap>(8, 8, PixelFormat32bppARGB);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bitmap->SetPixel(x, y, Gdiplus::Color(x < 4 ? 0xFFFF0000 : 0x800000FF));
    return bitmap;
}

TEST(DrawImageAlpha, MultipliesThePicturesOwnTransparency)
{
    auto source = halfRedHalfBlue();
    Canvas canvas(8, 8);
    auto g = canvas.graphics();
    g->SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
    drawImageAlpha(*g, source.get(), Gdiplus::RectF(0, 0, 8, 8), 0.5f);
    g->Flush(Gdiplus::FlushIntentionSync);

    // Premultiplied: half-opaque red is (128, 128, 0, 0); the half-transparent blue a quarter.
    EXPECT_NEAR(alphaOf(canvas.at(0, 0)), 128, 2);
    EXPECT_NEAR(redOf(canvas.at(0, 0)), 128, 2);
    EXPECT_EQ(blueOf(canvas.at(0, 0)), 0u);
    EXPECT_NEAR(alphaOf(canvas.at(7, 7)), 64, 2);
    EXPECT_NEAR(blueOf(canvas.at(7, 7)), 64, 2);
    EXPECT_EQ(redOf(canvas.at(7, 7)), 0u);
    // The caller's interpolation mode survives.
    EXPECT_EQ(g->GetInterpolationMode(), Gdiplus::InterpolationModeNearestNeighbor);
}

TEST(DrawImageAlpha, ScalesWithoutDarkSeamsAndIgnoresAMissingPicture)
{
    Gdiplus::Bitmap white(4, 4, PixelFormat32bppARGB);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) white.SetPixel(x, y, Gdiplus::Color(0xFFFFFFFF));
    Canvas canvas(40, 40);
    auto g = canvas.graphics();
    drawImageAlpha(*g, &white, Gdiplus::RectF(0, 0, 40, 40), 1.0f);
    drawImageAlpha(*g, nullptr, Gdiplus::RectF(0, 0, 40, 40), 1.0f);
    g->Flush(Gdiplus::FlushIntentionSync);
    // Scaled up ten times, the edge pixels stay as white and opaque as the middle.
    for (auto [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}, {20, 20}})
        EXPECT_EQ(canvas.at(x, y), 0xFFFFFFFFu) << x << "," << y;
}

TEST(Artwork, LogoAndBannerDecodeFromTheResources)
{
    std::unique_ptr<Gdiplus::Bitmap> logo(loadPngResource(201));
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->GetWidth(), 512u);
    EXPECT_EQ(logo->GetHeight(), 512u);
    EXPECT_EQ(logo->GetPixelFormat(), PixelFormat32bppARGB);
    std::unique_ptr<Gdiplus::Bitmap> banner(loadPngResource(202));
    ASSERT_TRUE(banner);
    EXPECT_EQ(banner->GetWidth(), 1400u);
    EXPECT_EQ(banner->GetHeight(), 274u);
    EXPECT_EQ(loadPngResource(4242), nullptr);
    // The icon is not RCDATA.
    EXPECT_EQ(loadPngResource(101), nullptr);

    ASSERT_NE(logoBitmap(), nullptr);
    EXPECT_EQ(logoBitmap(), logoBitmap());
}

TEST(Artwork, BannerKeepsItsProportions)
{
    Canvas canvas(240, 48);
    auto g = canvas.graphics();
    const float width = drawBanner(*g, 4, 4, 40);
    g->Flush(Gdiplus::FlushIntentionSync);
    EXPECT_NEAR(width, 40.f * 1400 / 274, 0.01); // about 204.4
    // Drawn inside (4, 4, width, 40) and nowhere else.
    unsigned inside = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 240; ++x) {
            const bool within = x >= 4 && x < 4 + std::ceil(width) && y >= 4 && y < 44;
            if (within) inside += alphaOf(canvas.at(x, y)) > 0;
            else EXPECT_EQ(canvas.at(x, y), 0u) << x << "," << y;
        }
    EXPECT_GT(inside, 1000u);
}

TEST(Artwork, LogoFillsItsSquareWithTheGivenOpacity)
{
    Canvas canvas(64, 64);
    auto g = canvas.graphics();
    drawLogo(*g, 8, 8, 48, 1.0f);
    g->Flush(Gdiplus::FlushIntentionSync);
    // The tile's middle is opaque; the rounded corners of the tile and the margin stay clear.
    EXPECT_EQ(alphaOf(canvas.at(32, 50)), 255u);
    EXPECT_EQ(canvas.at(9, 9), 0u);
    EXPECT_EQ(canvas.at(2, 30), 0u);
    EXPECT_EQ(canvas.at(60, 30), 0u);

    Canvas faint(64, 64);
    auto h = faint.graphics();
    drawLogo(*h, 8, 8, 48, 0.5f);
    h->Flush(Gdiplus::FlushIntentionSync);
    EXPECT_NEAR(alphaOf(faint.at(32, 50)), 128, 2);
}

TEST(UiFont, FallsBackToTheFirstFamilyTheSystemHas)
{
    // Wine's fonts as scripts/wine.sh sets them up: "Segoe UI Variable Text" is missing and
    // "Segoe UI" is replaced by Liberation Sans.
    const wchar_t* family = uiFontFamily();
    EXPECT_STREQ(family, L"Segoe UI");
    EXPECT_EQ(uiFontFamily(), family);
    Gdiplus::FontFamily created(family);
    EXPECT_EQ(created.GetLastStatus(), Gdiplus::Ok);
}

TEST(DpiScale, FollowsTheMonitorsDpi)
{
    HDC screen = GetDC(nullptr);
    const double expected = GetDeviceCaps(screen, LOGPIXELSX) / 96.0;
    ReleaseDC(nullptr, screen);
    EXPECT_DOUBLE_EQ(dpiScaleAt(POINT{10, 10}), expected);
    // Far outside every monitor the nearest one counts.
    EXPECT_DOUBLE_EQ(dpiScaleAt(POINT{-100000, 100000}), expected);
}

// Sets AppsUseLightTheme for the test and puts the user's value back afterwards.
class ThemeValue {
public:
    ThemeValue()
    {
        DWORD size = sizeof(saved_);
        had_ = RegGetValueW(HKEY_CURRENT_USER, key, name, RRF_RT_REG_DWORD, nullptr, &saved_, &size) ==
               ERROR_SUCCESS;
    }
    ~ThemeValue() { had_ ? set(saved_) : remove(); }
    void set(DWORD value) { RegSetKeyValueW(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof(value)); }
    void remove() { RegDeleteKeyValueW(HKEY_CURRENT_USER, key, name); }

private:
    static constexpr const wchar_t* key = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    static constexpr const wchar_t* name = L"AppsUseLightTheme";
    DWORD saved_ = 1;
    bool had_ = false;
};

TEST(Theme, DarkOnlyWhenAppsUseLightThemeIsZero)
{
    ThemeValue theme;
    theme.set(0);
    EXPECT_TRUE(systemUsesDarkTheme());
    theme.set(1);
    EXPECT_FALSE(systemUsesDarkTheme());
    theme.remove();
    EXPECT_FALSE(systemUsesDarkTheme());
}

// A layered pop-up like the toast's, destroyed at the end.
class LayeredWindow {
public:
    LayeredWindow()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Kestrove.Test.Layered";
        RegisterClassW(&wc);
        window_ = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, wc.lpszClassName, L"",
                                  WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    }
    ~LayeredWindow() { DestroyWindow(window_); }
    HWND get() const { return window_; }

private:
    HWND window_;
};

TEST(PresentLayered, PaintsASurfaceOfTheWindowsSizeAndPlacesTheWindow)
{
    LayeredWindow window;
    ASSERT_TRUE(window.get());
    int calls = 0;
    presentLayered(window.get(), 100, 120, 50, 40, [&](Gdiplus::Graphics& g) {
        ++calls;
        Gdiplus::RectF clip;
        g.GetVisibleClipBounds(&clip);
        EXPECT_EQ(clip.Width, 50);
        EXPECT_EQ(clip.Height, 40);
        EXPECT_EQ(g.GetSmoothingMode(), Gdiplus::SmoothingModeAntiAlias);
        EXPECT_EQ(g.GetTextRenderingHint(), Gdiplus::TextRenderingHintAntiAliasGridFit);
        g.Clear(Gdiplus::Color(0x80FFFFFF));
    });
    EXPECT_EQ(calls, 1);
    RECT placed;
    GetWindowRect(window.get(), &placed);
    EXPECT_EQ(placed.left, 100);
    EXPECT_EQ(placed.top, 120);
    EXPECT_EQ(placed.right, 150);
    EXPECT_EQ(placed.bottom, 160);

    // No surface can be made for an empty size: the painter is not called and the window
    // stays as it was.
    presentLayered(window.get(), 300, 300, 0, 0, [&](Gdiplus::Graphics&) { ++calls; });
    EXPECT_EQ(calls, 1);
    GetWindowRect(window.get(), &placed);
    EXPECT_EQ(placed.left, 100);
}

} // namespace
