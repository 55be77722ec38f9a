/*
 * Finds out which conversion back-ends can run on this computer by probing the system directly. It
 * creates a WIC factory, asks it for a HEIF decoder, looks for ffmpeg.exe beside the running
 * program and looks up Word's COM class. serverStatuses passes these results, together with the
 * pause flag, to statusRows.
 */
#include "core/status.h"

#include <objbase.h>
#include <wincodec.h>
#include <windows.h>

#include <string>

#include "core/com_ptr.h"
#include "core/wic_factory.h"

namespace kestrove {
namespace {

constexpr GUID heifContainer = {0xe1e62521, 0x6787, 0x405b, {0xa3, 0x39, 0x50, 0x07, 0x15, 0xb5, 0x76, 0x3f}};

bool createFactory(ComPtr<IWICImagingFactory>& factory)
{
    return SUCCEEDED(tryCreateWicFactory(factory));
}

bool imagingWorks()
{
    ComPtr<IWICImagingFactory> factory;
    return createFactory(factory);
}

bool heifDecoderPresent()
{
    ComPtr<IWICImagingFactory> factory;
    if (!createFactory(factory)) return false;
    ComPtr<IWICBitmapDecoder> decoder;
    // The HEIF row counts as present only when the factory can create a decoder for this
    // container.
    return SUCCEEDED(factory->CreateDecoder(heifContainer, nullptr, decoder.put()));
}

bool ffmpegPresent()
{
    constexpr DWORD capacity = 2048;
    wchar_t path[capacity];
    const DWORD length = GetModuleFileNameW(nullptr, path, capacity);
    // A length of capacity or more means the path was cut to fit, and 0 means the call failed; in
    // either case ffmpeg counts as absent.
    if (length < 1 || length > capacity - 1) return false;
    return GetFileAttributesW(ffmpegBeside(std::wstring(path, length)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool wordRegistered()
{
    CLSID wordClass;
    // Only the class registration is looked up; Word itself is not started.
    return SUCCEEDED(CLSIDFromProgID(L"Word.Application", &wordClass));
}

} // namespace

std::vector<ServerStatus> serverStatuses(bool paused)
{
    StatusChecks checks;
    checks.imaging = imagingWorks();
    checks.heif = heifDecoderPresent();
    checks.ffmpeg = ffmpegPresent();
    checks.word = wordRegistered();
    checks.paused = paused;
    return statusRows(checks);
}

} // namespace kestrove
