// The logo and the banner, stored in the executable as PNG files.
#include "app/draw/ui_kit.h"
#include "core/com_ptr.h"
#include <shlwapi.h>

namespace kestrove {
namespace {

constexpr int logoResource = 201;
constexpr int bannerResource = 202;

// Loaded on first use and kept for the process; a failed load stays null and is not retried, so
// drawBanner then draws nothing.
Gdiplus::Bitmap* bannerBitmap()
{
    static Gdiplus::Bitmap* const banner = loadPngResource(bannerResource);
    return banner;
}

} // namespace

// Decodes an RCDATA resource of the executable through a memory stream; returns null when the
// resource is missing, empty or not decodable, otherwise a bitmap the caller owns.
Gdiplus::Bitmap* loadPngResource(int id)
{
    HMODULE module = GetModuleHandleW(nullptr);
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), RT_RCDATA);
    if (!found) return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const void* bytes = loaded ? LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return nullptr;

    ComPtr<IStream> stream;
    *stream.put() = SHCreateMemStream(static_cast<const BYTE*>(bytes), size);
    if (!stream) return nullptr;
    Gdiplus::Bitmap* bitmap = Gdiplus::Bitmap::FromStream(stream.get());
    // FromStream can hand back a bitmap whose decoding failed, so its status is checked and such a
    // bitmap deleted.
    if (bitmap && bitmap->GetLastStatus() == Gdiplus::Ok) return bitmap;
    delete bitmap;
    return nullptr;
}

Gdiplus::Bitmap* logoBitmap()
{
    // Never freed: painters use it until the process ends.
    static Gdiplus::Bitmap* const logo = loadPngResource(logoResource);
    return logo;
}

// Returns the width it drew, or 0 when the banner could not be loaded.
float drawBanner(Gdiplus::Graphics& g, float x, float y, float height)
{
    Gdiplus::Bitmap* banner = bannerBitmap();
    if (!banner) return 0;
    // Keeps the banner's aspect ratio: a 400x100 banner drawn 30 high comes out 120 wide.
    const float width = static_cast<float>(banner->GetWidth()) * height / static_cast<float>(banner->GetHeight());
    drawImageAlpha(g, banner, Gdiplus::RectF(x, y, width, height), 1.0f);
    return width;
}

void drawLogo(Gdiplus::Graphics& g, float x, float y, float size, float alpha)
{
    drawImageAlpha(g, logoBitmap(), Gdiplus::RectF(x, y, size, size), alpha);
}

} // namespace kestrove
