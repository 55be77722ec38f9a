// Still WebP files through libwebp; the colour profile travels in the "ICCP" chunk.
#include "codecs/webp.h"

#include <memory>
#include <string>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include "codecs/metadata.h"
#include "core/failure.h"

namespace kestrove {

namespace {

// Only encoding checks this limit, and it does so before any library object is made. Decoding
// relies on the program-wide side and pixel limits instead.
constexpr uint32_t maxWebpSide = 16383; // the bitstream stores each side in 14 bits

[[noreturn]] void encoderDidntStart() { throw Failure{L"The WebP encoder didn't start."}; }
[[noreturn]] void damagedWebp() { throw Failure{L"This WebP is damaged or incomplete."}; }

// Owners of the library objects, so every path releases them.
class EncoderPicture {
public:
    // A failed init throws from the constructor, so the destructor runs only on a picture the
    // library has initialised.
    EncoderPicture()
    {
        if (!WebPPictureInit(&picture_)) encoderDidntStart();
    }
    // Frees whatever pixel buffers WebPPictureImportRGBA allocated, including on the paths that
    // throw after an import.
    ~EncoderPicture() { WebPPictureFree(&picture_); }
    EncoderPicture(const EncoderPicture&) = delete;
    EncoderPicture& operator=(const EncoderPicture&) = delete;
    WebPPicture* operator->() { return &picture_; }
    WebPPicture* get() { return &picture_; }

private:
    WebPPicture picture_{};
};

// Collects the encoder's output, since WebPMemoryWrite appends each piece to writer_.mem and grows
// it. bytes() copies the buffer out before the destructor frees it.
class MemoryWriter {
public:
    MemoryWriter() { WebPMemoryWriterInit(&writer_); }
    ~MemoryWriter() { WebPFree(writer_.mem); }
    MemoryWriter(const MemoryWriter&) = delete;
    MemoryWriter& operator=(const MemoryWriter&) = delete;
    WebPMemoryWriter* get() { return &writer_; }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(writer_.mem, writer_.mem + writer_.size); }

private:
    WebPMemoryWriter writer_{};
};

// Deleters for unique_ptr, so the mux and demuxer are deleted when a throw leaves their scope.
struct MuxDelete {
    void operator()(WebPMux* mux) const { WebPMuxDelete(mux); }
};
struct DemuxDelete {
    void operator()(WebPDemuxer* demux) const { WebPDemuxDelete(demux); }
};

// Holds the buffer WebPMuxAssemble allocates, and WebPDataClear frees it. bytes() copies it out
// first.
class AssembledData {
public:
    AssembledData() { WebPDataInit(&data_); }
    ~AssembledData() { WebPDataClear(&data_); }
    AssembledData(const AssembledData&) = delete;
    AssembledData& operator=(const AssembledData&) = delete;
    WebPData* get() { return &data_; }
    std::vector<uint8_t> bytes() const { return std::vector<uint8_t>(data_.bytes, data_.bytes + data_.size); }

private:
    WebPData data_{};
};

// WebPDemuxGetChunk fills the iterator, and the destructor releases it whether or not a chunk was
// found.
class ChunkIterator {
public:
    ChunkIterator() = default;
    ~ChunkIterator() { WebPDemuxReleaseChunkIterator(&iterator_); }
    ChunkIterator(const ChunkIterator&) = delete;
    ChunkIterator& operator=(const ChunkIterator&) = delete;
    WebPChunkIterator* get() { return &iterator_; }

private:
    WebPChunkIterator iterator_{};
};

// Lossless uses libwebp's preset level 6 on its 0–9 scale. Lossy sets quality 90, method 4 and
// alpha at quality 100. thread_level 1 lets either mode use extra threads.
WebPConfig configFor(bool lossless)
{
    WebPConfig config;
    if (!WebPConfigInit(&config)) encoderDidntStart();
    if (lossless) {
        if (!WebPConfigLosslessPreset(&config, 6)) encoderDidntStart();
        config.exact = 1; // keep the colour under fully transparent pixels
    } else {
        config.quality = 90;
        config.method = 4;
        config.alpha_quality = 100;
    }
    config.thread_level = 1;
    return config;
}

// Wraps the bare bitstream in the extended container. WebPMuxAssemble writes the header that flags
// the profile and places the ICCP chunk beside the image.
std::vector<uint8_t> withProfile(const std::vector<uint8_t>& bitstream, const std::vector<uint8_t>& icc)
{
    const std::unique_ptr<WebPMux, MuxDelete> mux(WebPMuxNew());
    const WebPData image{bitstream.data(), bitstream.size()};
    const WebPData profile{icc.data(), icc.size()};
    AssembledData assembled;
    // copy_data 0: the mux only points at our vectors, which outlive it.
    if (!mux || WebPMuxSetImage(mux.get(), &image, 0) != WEBP_MUX_OK ||
        WebPMuxSetChunk(mux.get(), "ICCP", &profile, 0) != WEBP_MUX_OK ||
        WebPMuxAssemble(mux.get(), assembled.get()) != WEBP_MUX_OK)
        throw Failure{L"The colour profile couldn't be added to the WebP."};
    // The copy is taken here because AssembledData frees the assembled buffer when the function
    // returns.
    return assembled.bytes();
}

std::vector<uint8_t> readProfile(const std::vector<uint8_t>& file)
{
    const WebPData data{file.data(), file.size()};
    // The demuxer parses file in place, so the vector must outlive it, which holds within this
    // function.
    const std::unique_ptr<WebPDemuxer, DemuxDelete> demux(WebPDemux(&data));
    if (!demux) return {}; // a file the demuxer refuses simply has no profile
    ChunkIterator chunk;
    // Chunk numbers start at 1, so this fetches the first ICCP chunk. When there is none, the
    // result is empty.
    if (!WebPDemuxGetChunk(demux.get(), "ICCP", 1, chunk.get())) return {};
    const WebPData& found = chunk.get()->chunk;
    // found points into file, so it is copied before the iterator is released.
    return std::vector<uint8_t>(found.bytes, found.bytes + found.size);
}

} // namespace

std::vector<uint8_t> encodeWebp(const Picture& picture, bool lossless)
{
    if (picture.width > maxWebpSide || picture.height > maxWebpSide)
        throw Failure{L"WebP can't be larger than 16,383 pixels per side."};

    const WebPConfig config = configFor(lossless);
    EncoderPicture input;
    MemoryWriter writer;
    // The pixels are imported as ARGB, and the lossy path converts them internally.
    input->use_argb = 1;
    input->width = static_cast<int>(picture.width);
    input->height = static_cast<int>(picture.height);
    // WebPEncode calls WebPMemoryWrite with custom_ptr, which is the MemoryWriter, so the output
    // lands in writer.
    input->writer = WebPMemoryWrite;
    input->custom_ptr = writer.get();

    // The vector must hold width × height × 4 RGBA bytes. Its row stride fits in int because each
    // side is at most 16383. If the import fails, WebPEncode is skipped by short-circuiting.
    const bool encoded =
        WebPPictureImportRGBA(input.get(), picture.pixels.data(), static_cast<int>(picture.width * 4)) &&
        WebPEncode(&config, input.get());
    if (!encoded) {
        const int code = input->error_code;
        if (code == VP8_ENC_ERROR_OUT_OF_MEMORY) throw Failure{L"Not enough memory for this image."};
        throw Failure{L"WebP encoding failed (code " + std::to_wstring(code) + L")."};
    }

    const std::vector<uint8_t> bitstream = writer.bytes();
    // With no profile, the plain bitstream is the file. With one, it is rewrapped.
    if (picture.icc.empty()) return bitstream;
    return withProfile(bitstream, picture.icc);
}

// The header is read, then the size limits are checked before allocating. The image is decoded
// straight into the pixel vector, then the profile and orientation are read from the same bytes.
Picture decodeWebp(const std::vector<uint8_t>& file)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(file.data(), file.size(), &features) != VP8_STATUS_OK) damagedWebp();
    if (features.has_animation)
        throw Failure{L"Animated WebP isn't supported: only one frame would survive."};
    if (features.width <= 0 || features.height <= 0) throw Failure{L"The image is damaged or empty."};
    // The product is taken in 64 bits. For example, 65500 × 65500 is about 4.3 billion, which
    // would wrap in 32 bits but stays exact here.
    const uint64_t width = uint64_t(features.width), height = uint64_t(features.height);
    if (width > maxImageSide || height > maxImageSide || width * height > maxImagePixels)
        throw Failure{L"The image is too large (limit: 100 megapixels, 65,500 pixels per side)."};

    Picture picture;
    picture.width = uint32_t(width);
    picture.height = uint32_t(height);
    picture.pixels.resize(width * height * 4);
    // The row stride is width × 4, which fits in int because width is at most maxImageSide.
    if (!WebPDecodeRGBAInto(file.data(), file.size(), picture.pixels.data(), picture.pixels.size(),
                            static_cast<int>(width * 4)))
        damagedWebp();

    picture.icc = readProfile(file);
    // A profile that isRgbIccProfile rejects is dropped, and the picture then carries none.
    if (!isRgbIccProfile(picture.icc)) picture.icc.clear();
    // Orientation is only recorded here. The pixels stay as stored until the caller applies it.
    picture.orientation = readOrientation(Format::webp, file.data(), file.size());
    return picture;
}

} // namespace kestrove
