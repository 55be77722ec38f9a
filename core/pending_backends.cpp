// Back-ends that this build does not have yet. Each answers with a sentence for the
// user, so that every branch of the conversion entry ends in a clear failure.
#include "codecs/avif.h"
#include "codecs/encoder.h"
#include "codecs/picture.h"
#include "codecs/webp.h"
#include "core/audio.h"
#include "core/documents.h"
#include "core/failure.h"
#include "core/imaging.h"

namespace kestrove {
namespace {

[[noreturn]] void unavailable(const wchar_t* what)
{
    throw Failure{std::wstring(what) + L" isn't available in this build of Kestrove."};
}

} // namespace

Picture decodeWithWic(Format, const std::vector<uint8_t>&, std::wstring&) { unavailable(L"Reading this kind of image"); }
std::vector<uint8_t> encodeGif(const Picture&) { unavailable(L"Writing GIF"); }
Picture decodeWebp(const std::vector<uint8_t>&) { unavailable(L"Reading WebP"); }
Picture decodeAvif(const std::vector<uint8_t>&, int) { unavailable(L"Reading AVIF"); }
void applyOrientation(Picture&) { unavailable(L"Turning images"); }
bool hasTransparency(const Picture&) { unavailable(L"Reading transparency"); }
void flattenOnWhite(Picture&) { unavailable(L"Filling transparency"); }
std::vector<uint8_t> resampleArea(const std::vector<uint8_t>&, uint32_t, uint32_t, uint32_t, uint32_t) { unavailable(L"Resizing"); }
bool isLossySource(Format, const std::vector<uint8_t>&) { unavailable(L"Writing images"); }
EncodeResult encodePicture(Picture&, Format, const std::vector<uint8_t>&, bool, Target, int) { unavailable(L"Writing images"); }
uint64_t convertAudio(const std::wstring&, Format, Format, const std::wstring&, std::wstring&) { unavailable(L"Audio conversion"); }
std::vector<uint8_t> convertDocument(const std::wstring&, Format, Format, std::wstring&) { unavailable(L"Document conversion"); }

} // namespace kestrove
