#include "gdiplus_canvas.h"

#include <gtest/gtest.h>

namespace kestrove::testing {
namespace {

// GDI+ runs for the whole test program, as it does for the whole tray program.
class GdiplusEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        Gdiplus::GdiplusStartupInput input;
        ASSERT_EQ(Gdiplus::GdiplusStartup(&token_, &input, nullptr), Gdiplus::Ok);
    }
    // No shutdown: the drawing kit's artwork caches live until the process ends, as in the
    // program, and must not outlive GDI+ being torn down under them.

private:
    ULONG_PTR token_ = 0;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

} // namespace

Canvas::Canvas(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, 0),
      bitmap_(std::make_unique<Gdiplus::Bitmap>(width, height, width * 4, PixelFormat32bppPARGB,
                                                reinterpret_cast<BYTE*>(pixels_.data())))
{
}

std::unique_ptr<Gdiplus::Graphics> Canvas::graphics()
{
    auto g = std::make_unique<Gdiplus::Graphics>(bitmap_.get());
    g->SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    g->SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAliasGridFit);
    return g;
}

} // namespace kestrove::testing
