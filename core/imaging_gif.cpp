// GIF output through Windows Imaging Component: one frame, a palette of up to 256
// colours chosen from the picture, error diffusion.
#include <cstring>

#include <wincodec.h>

#include "core/com_ptr.h"
#include "core/failure.h"
#include "core/imaging.h"
#include "core/wic_check.h"
#include "core/wic_factory.h"

namespace kestrove {
namespace {

// GIF has no partial transparency; the caller has flattened the picture already, so
// every pixel is written as opaque.
std::vector<uint8_t> opaqueBgra(const Picture& picture)
{
    // Swaps bytes 0 and 2 of each pixel, turning the red-first order of Picture into the
    // blue-first order declared as 32bpp BGRA below, and sets the fourth byte to 255.
    std::vector<uint8_t> bgra(picture.pixels.size());
    for (size_t i = 0; i + 3 < bgra.size(); i += 4) {
        bgra[i] = picture.pixels[i + 2];
        bgra[i + 1] = picture.pixels[i + 1];
        bgra[i + 2] = picture.pixels[i];
        bgra[i + 3] = 255;
    }
    return bgra;
}

std::vector<uint8_t> streamBytes(IStream* stream)
{
    // The stream's Stat size is used rather than the size of the global block, which may be larger
    // than what the encoder wrote.
    STATSTG stat{};
    checkHr(stream->Stat(&stat, STATFLAG_NONAME), L"output size");
    HGLOBAL memory = nullptr;
    checkHr(GetHGlobalFromStream(stream, &memory), L"output memory");
    // Sized before locking, so nothing can throw while the block is locked.
    std::vector<uint8_t> bytes(size_t(stat.cbSize.QuadPart));
    const void* locked = GlobalLock(memory);
    if (!locked) throw Failure{L"Not enough memory for this image."};
    std::memcpy(bytes.data(), locked, bytes.size());
    GlobalUnlock(memory);
    return bytes;
}

} // namespace

std::vector<uint8_t> encodeGif(const Picture& picture)
{
    ComPtr<IWICImagingFactory> factory = createWicFactory();

    ComPtr<IWICBitmap> bitmap;
    {
        // CreateBitmapFromMemory copies the pixels into the bitmap, so the converted buffer is
        // freed at the end of this block, before the palette and encoding need memory.
        std::vector<uint8_t> bgra = opaqueBgra(picture);
        checkHr(factory->CreateBitmapFromMemory(picture.width, picture.height, GUID_WICPixelFormat32bppBGRA,
                                                picture.width * 4, UINT(bgra.size()), bgra.data(), bitmap.put()),
                L"GIF source");
    }

    ComPtr<IWICPalette> palette;
    checkHr(factory->CreatePalette(palette.put()), L"GIF palette");
    // Up to 256 colours are picked from the bitmap itself; FALSE adds no transparent entry,
    // matching the all-opaque pixels.
    checkHr(palette->InitializeFromBitmap(bitmap.get(), 256, FALSE), L"GIF palette");

    ComPtr<IWICFormatConverter> indexed;
    checkHr(factory->CreateFormatConverter(indexed.put()), L"GIF colours");
    // Error diffusion spreads each pixel's rounding error to its neighbours, trading flat banding
    // for grain.
    checkHr(indexed->Initialize(bitmap.get(), GUID_WICPixelFormat8bppIndexed, WICBitmapDitherTypeErrorDiffusion,
                                palette.get(), 0.0, WICBitmapPaletteTypeCustom),
            L"GIF colours");

    ComPtr<IStream> stream;
    // TRUE lets the stream free its growable global block when released, so streamBytes copies the
    // bytes out before the stream goes.
    checkHr(CreateStreamOnHGlobal(nullptr, TRUE, stream.put()), L"output stream");

    ComPtr<IWICBitmapEncoder> encoder;
    checkHr(factory->CreateEncoder(GUID_ContainerFormatGif, nullptr, encoder.put()), L"GIF encoder");
    checkHr(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache), L"encoder setup");

    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    checkHr(encoder->CreateNewFrame(frame.put(), options.put()), L"GIF frame");
    checkHr(frame->Initialize(options.get()), L"frame setup");
    checkHr(frame->SetSize(picture.width, picture.height), L"frame size");
    WICPixelFormatGUID pixelFormat = GUID_WICPixelFormat8bppIndexed;
    checkHr(frame->SetPixelFormat(&pixelFormat), L"frame format");
    checkHr(frame->SetPalette(palette.get()), L"frame palette");
    checkHr(frame->WriteSource(indexed.get(), nullptr), L"write pixels");
    // The frame must be committed before the encoder; only after the encoder's Commit does the
    // stream hold a complete GIF.
    checkHr(frame->Commit(), L"finish frame");
    checkHr(encoder->Commit(), L"finish GIF");

    return streamBytes(stream.get());
}

} // namespace kestrove
