// JPEG encoding through libjpeg-turbo. The library reports errors by calling a hook
// that must not return, so the hook jumps back into compressJpeg, which holds no C++
// object whose destructor the jump could skip.
#include "codecs/jpeg.h"

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE declared first
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

#include "core/failure.h"

namespace kestrove {
namespace {

struct JpegErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf jump;
};

[[noreturn]] void jpegErrorExit(j_common_ptr info)
{
    // library is the first member, so the record's err pointer is the manager itself.
    auto* manager = reinterpret_cast<JpegErrorManager*>(info->err);
    std::longjmp(manager->jump, 1);
}

// Warnings and trace messages are neither shown nor logged.
void jpegOutputMessage(j_common_ptr) {}

// The output grows in one malloc'd block that this record always knows. The library's
// own memory destination would leave its caller's pointer at a block it already freed
// when an error strikes after the first growth, so it can't be released safely.
struct MemoryDestination {
    jpeg_destination_mgr manager;
    unsigned char* buffer = nullptr;
    size_t capacity = 0;
    size_t size = 0;
};

MemoryDestination& destinationOf(j_compress_ptr compress)
{
    // manager is the first member, so the record's dest pointer is the whole destination.
    return *reinterpret_cast<MemoryDestination*>(compress->dest);
}

void startDestination(j_compress_ptr compress)
{
    MemoryDestination& destination = destinationOf(compress);
    constexpr size_t firstBlock = 64 * 1024;
    if (destination.buffer == nullptr) {
        destination.buffer = static_cast<unsigned char*>(std::malloc(firstBlock));
        if (destination.buffer == nullptr)
            ERREXIT1(compress, JERR_OUT_OF_MEMORY, 10);
        destination.capacity = firstBlock;
    }
    destination.manager.next_output_byte = destination.buffer;
    destination.manager.free_in_buffer = destination.capacity;
}

boolean growDestination(j_compress_ptr compress)
{
    MemoryDestination& destination = destinationOf(compress);
    const size_t used = destination.capacity; // the library calls this only when the block is full
    // realloc keeps the old block when it fails, so buffer stays valid for the final free.
    auto* larger = static_cast<unsigned char*>(std::realloc(destination.buffer, used * 2));
    if (larger == nullptr)
        ERREXIT1(compress, JERR_OUT_OF_MEMORY, 10);
    destination.buffer = larger;
    destination.capacity = used * 2;
    destination.manager.next_output_byte = larger + used;
    destination.manager.free_in_buffer = destination.capacity - used;
    return TRUE;
}

void finishDestination(j_compress_ptr compress)
{
    MemoryDestination& destination = destinationOf(compress);
    destination.size = destination.capacity - destination.manager.free_in_buffer;
}

void setDensity(jpeg_compress_struct& compress, const Picture& picture)
{
    const bool usable = picture.dpiX >= 1 && picture.dpiX < 65535 && picture.dpiY >= 1 && picture.dpiY < 65535;
    if (!usable)
        return; // the defaults stay: unit 0, aspect 1:1
    compress.density_unit = 1; // dots per inch
    compress.X_density = static_cast<UINT16>(picture.dpiX + 0.5);
    compress.Y_density = static_cast<UINT16>(picture.dpiY + 0.5);
}

bool compressJpeg(jpeg_compress_struct& compress, JpegErrorManager& errors, const Picture& picture, int quality,
                  bool progressive, uint8_t* row, MemoryDestination& destination)
{
    if (setjmp(errors.jump) != 0)
        return false;

    jpeg_create_compress(&compress);
    destination.manager.init_destination = startDestination;
    destination.manager.empty_output_buffer = growDestination;
    destination.manager.term_destination = finishDestination;
    compress.dest = &destination.manager;

    compress.image_width = picture.width;
    compress.image_height = picture.height;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress); // YCbCr with a JFIF header
    jpeg_set_quality(&compress, quality, TRUE);
    compress.optimize_coding = TRUE;
    if (progressive) {
        jpeg_simple_progression(&compress); // keeps the default 4:2:0 sampling
    } else {
        compress.comp_info[0].h_samp_factor = 1; // 4:4:4: no chroma subsampling
        compress.comp_info[0].v_samp_factor = 1;
    }
    setDensity(compress, picture);

    jpeg_start_compress(&compress, TRUE);
    const size_t stride = static_cast<size_t>(picture.width) * 4;
    while (compress.next_scanline < compress.image_height) {
        const uint8_t* source = picture.pixels.data() + compress.next_scanline * stride;
        for (uint32_t x = 0; x < picture.width; ++x) {
            row[x * 3] = source[x * 4];
            row[x * 3 + 1] = source[x * 4 + 1];
            row[x * 3 + 2] = source[x * 4 + 2];
        }
        JSAMPROW rows[1] = {row};
        jpeg_write_scanlines(&compress, rows, 1);
    }
    jpeg_finish_compress(&compress);
    return true;
}

} // namespace

std::vector<uint8_t> encodeJpeg(const Picture& picture, int quality, bool progressive)
{
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * 3);

    jpeg_compress_struct compress;
    JpegErrorManager errors;
    std::memset(&compress, 0, sizeof compress);
    std::memset(&errors, 0, sizeof errors);
    compress.err = jpeg_std_error(&errors.library);
    errors.library.error_exit = jpegErrorExit;
    errors.library.output_message = jpegOutputMessage;

    MemoryDestination destination{};
    const bool written = compressJpeg(compress, errors, picture, quality, progressive, row.data(), destination);
    jpeg_destroy_compress(&compress);

    // Owns the output block from here on, whatever happens below.
    std::unique_ptr<unsigned char, decltype(&std::free)> output(destination.buffer, &std::free);
    if (!written || output == nullptr)
        throw Failure{L"The JPG couldn't be written (not enough memory?)."};
    return std::vector<uint8_t>(output.get(), output.get() + destination.size);
}

} // namespace kestrove
