// The dragged file's picture for the header's file chip, from the shell, once per shown menu.
#include "app/picker/overlay_impl.h"

#include <shobjidl.h>

#include <cmath>

#include "app/draw/gdi_owners.h"
#include "app/picker/thumbnail_pixels.h"

namespace kestrove {

HBITMAP shellThumbnail(const std::wstring& path, int size)
{
    ComPtr<IShellItemImageFactory> factory;
    if (FAILED(SHCreateItemFromParsingName(path.c_str(), nullptr, IID_IShellItemImageFactory, factory.putVoid())))
        return nullptr;
    HBITMAP bitmap = nullptr;
    if (FAILED(factory->GetImage({size, size}, SIIGBF_BIGGERSIZEOK, &bitmap)) &&
        FAILED(factory->GetImage({size, size}, SIIGBF_ICONONLY, &bitmap)))
        return nullptr;
    return bitmap;
}

std::unique_ptr<Gdiplus::Bitmap> thumbnailFromDib(HBITMAP bitmap)
{
    DIBSECTION dib{};
    if (GetObjectW(bitmap, sizeof(dib), &dib) != sizeof(dib) || dib.dsBm.bmBitsPixel != 32 || !dib.dsBm.bmBits)
        return nullptr;
    const int width = dib.dsBm.bmWidth;
    const int height = dib.dsBm.bmHeight;
    auto thumbnail = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    if (thumbnail->GetLastStatus() != Gdiplus::Ok) return nullptr;
    Gdiplus::Rect whole(0, 0, width, height);
    Gdiplus::BitmapData locked{};
    // A bitmap that can't be locked is kept unfilled: the chip shows an empty square.
    if (thumbnail->LockBits(&whole, Gdiplus::ImageLockModeWrite, PixelFormat32bppPARGB, &locked) == Gdiplus::Ok) {
        const DibPixels source{static_cast<const uint8_t*>(dib.dsBm.bmBits), dib.dsBm.bmWidthBytes, width, height,
                               dib.dsBmih.biHeight};
        copyThumbnailPixels(source, static_cast<uint8_t*>(locked.Scan0), locked.Stride);
        thumbnail->UnlockBits(&locked);
    }
    return thumbnail;
}

void Overlay::Impl::loadThumbnail()
{
    if (!machine.menuShown || thumbnail || machine.path.empty()) return;
    // The shell may pump messages while it fetches: a new Shift tap can start another probe,
    // perhaps for another file, before the picture arrives. It then belongs to no menu.
    const uint64_t probe = machine.probeNumber;
    const std::wstring path = machine.path;
    const int size = static_cast<int>(std::trunc(64 * machine.scale));
    const GdiObject<HBITMAP> bitmap(fetchThumbnail(path, size));
    if (!bitmap) return;
    if (machine.probeNumber != probe || machine.path != path || !machine.menuShown || thumbnail) return;
    thumbnail = thumbnailFromDib(bitmap.get());
    if (thumbnail) machine.repaint();
}

} // namespace kestrove
