// The shell's thumbnail bitmap made into the picker's picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdio>

#include "app/draw/gdiplus_session.h"
#include "app/picker/overlay_impl.h"

using namespace kestrove;

namespace {

// A 2 × 2 DIB section: the top row blue, the bottom row red, each pixel with the given alpha.
HBITMAP twoRows(bool bottomUp, uint8_t alpha, WORD bitCount = 32)
{
    // The sign of biHeight sets row order: positive means the first row in memory is the bottom of
    // the picture, negative means it is the top.
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = bottomUp ? 2 : -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = bitCount;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Only 32-bit sections are filled in; the 24-bit one used to test rejection keeps whatever
    // CreateDIBSection gave it.
    if (bitmap && bitCount == 32) {
        auto* p = static_cast<uint8_t*>(bits);
        for (int memoryRow = 0; memoryRow < 2; ++memoryRow) {
            // In a bottom-up section the top row of the picture is the second row in memory.
            const bool topRow = bottomUp ? memoryRow == 1 : memoryRow == 0;
            for (int x = 0; x < 2; ++x) {
                // Each row is 2 pixels of 4 bytes, so 8 bytes with no padding, stored in B, G, R,
                // A order.
                uint8_t* px = p + memoryRow * 8 + x * 4;
                px[0] = topRow ? alpha : 0; // premultiplied blue
                px[1] = 0;
                px[2] = topRow ? 0 : alpha; // premultiplied red
                px[3] = alpha;
            }
        }
    }
    return bitmap;
}

} // namespace

TEST(ThumbnailFromDib, RowsFollowTheDirectionInTheBitmapHeader)
{
    GdiplusSession gdiplus;
    for (bool bottomUp : {false, true}) {
        HBITMAP bitmap = twoRows(bottomUp, 255);
        ASSERT_NE(bitmap, nullptr);
        // Passing sizeof(DIBSECTION) asks for the section's header as well as its BITMAP, which is
        // where the reported row direction is read.
        DIBSECTION dib{};
        GetObjectW(bitmap, sizeof(dib), &dib);
        // The copy follows the header's direction. Wine 8 reports every section as bottom-up
        // (a positive height), so there a top-down one comes out upside down.
        const bool headerSaysBottomUp = dib.dsBmih.biHeight > 0;
        if (headerSaysBottomUp != bottomUp)
            std::printf("note: this system reports a top-down DIB section as bottom-up\n");
        // Pixel (0,0) should be blue when the copy is upright and red when it comes out flipped.
        const bool upright = headerSaysBottomUp == bottomUp;
        auto thumbnail = thumbnailFromDib(bitmap);
        // The bitmap is deleted before the thumbnail's pixels are read, so the thumbnail must hold
        // its own pixels.
        DeleteObject(bitmap);
        ASSERT_NE(thumbnail, nullptr);
        EXPECT_EQ(thumbnail->GetWidth(), 2u);
        EXPECT_EQ(thumbnail->GetHeight(), 2u);
        Gdiplus::Color top, bottom;
        thumbnail->GetPixel(0, 0, &top);
        thumbnail->GetPixel(1, 1, &bottom);
        // GetValue packs ARGB, so 0xFF0000FF is opaque blue and 0xFFFF0000 is opaque red.
        EXPECT_EQ(top.GetValue(), upright ? 0xFF0000FFu : 0xFFFF0000u) << bottomUp;
        EXPECT_EQ(bottom.GetValue(), upright ? 0xFFFF0000u : 0xFF0000FFu) << bottomUp;
    }
}

TEST(ThumbnailFromDib, APictureWithoutAlphaIsOpaque)
{
    GdiplusSession gdiplus;
    // With alpha 0 every byte of the section is zero, a picture that carries no alpha, and the
    // result is still expected to be opaque.
    HBITMAP bitmap = twoRows(false, 0);
    auto thumbnail = thumbnailFromDib(bitmap);
    DeleteObject(bitmap);
    ASSERT_NE(thumbnail, nullptr);
    Gdiplus::Color pixel;
    thumbnail->GetPixel(0, 0, &pixel);
    EXPECT_EQ(pixel.GetA(), 255);
}

TEST(ThumbnailFromDib, OnlyThirtyTwoBitSectionsAreTaken)
{
    GdiplusSession gdiplus;
    // A 24-bit section is still a DIB section, so this case isolates the bit-depth check.
    HBITMAP deep24 = twoRows(false, 0, 24);
    EXPECT_EQ(thumbnailFromDib(deep24), nullptr);
    DeleteObject(deep24);
    HDC screen = GetDC(nullptr);
    HBITMAP device = CreateCompatibleBitmap(screen, 2, 2); // not a DIB section
    ReleaseDC(nullptr, screen);
    // A device bitmap of the same size is refused as well.
    EXPECT_EQ(thumbnailFromDib(device), nullptr);
    DeleteObject(device);
}
