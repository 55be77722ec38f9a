/*
 * Tests the encoder's format dispatcher and its lossy-source check. Small builders make a
 * RIFF/WebP file from a list of chunks, add an APP1 Exif segment holding one orientation, and
 * build Target values. Each table-driven test runs its cases through isLossySource or
 * encodePicture under SCOPED_TRACE. The encodePicture tests cover refused formats, the signature
 * each output starts with, the ordered notes about lost transparency or colour profile, JPG
 * quality and profile carry-over, lossy sources mapping to lossy WebP and 4:2:0 AVIF, the
 * smaller-JPG flag affecting only JPG, and when a JPG source is embedded in a PDF unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "avif_fixtures.h"
#include "codec_test_support.h"
#include "codecs/encoder.h"
#include "codecs/jpeg.h"
#include "independent_reader.h"
#include "jpeg_layout.h"

namespace kestrove {
namespace {

using testing::letterF;
using Bytes = std::vector<uint8_t>;

// One chunk for webpFile: a four-character code, the size written into its header, and how many
// zero payload bytes really follow it.
struct Chunk {
    const char* code;
    uint32_t size;         // declared size
    // Zero means "use size". A nonzero value lets a case declare more than it delivers: an ICCP
    // chunk declaring 5000 bytes with only 20 present makes a truncated file.
    uint32_t present = 0;  // bytes actually following the header (defaults to size)
};

// "RIFF", the file size, "WEBP", then each chunk header and its (zero) payload, padded to even.
Bytes webpFile(std::initializer_list<Chunk> chunks)
{
    // The four RIFF size bytes stay zero. The lossy WebP cases below still expect true, so
    // isLossySource must accept a zero RIFF size.
    Bytes file = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'E', 'B', 'P'};
    for (const Chunk& chunk : chunks) {
        file.insert(file.end(), chunk.code, chunk.code + 4);
        // Writes the size little-endian, low byte first, so a size of 10 becomes 0A 00 00 00.
        for (int shift = 0; shift < 32; shift += 8)
            file.push_back(uint8_t(chunk.size >> shift));
        const uint32_t present = chunk.present ? chunk.present : chunk.size;
        // An odd payload gets one pad byte, so ICCP with 3 bytes appends 4 zeros. This keeps the
        // next chunk header on an even offset, which the "odd profile chunk padded" case relies
        // on.
        file.insert(file.end(), present + (present & 1), 0);
    }
    return file;
}

bool contains(const Bytes& haystack, const Bytes& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

Target targetOf(Format format, bool smallerJpg = false)
{
    // Every test builds its Target through here, with the third field left at zero.
    return Target{format, smallerJpg, 0};
}

TEST(LossySource, JpgAndAvifAlwaysWebpByItsFirstImageChunkOthersNever)
{
    struct Case {
        const char* name;
        Format format;
        Bytes file;
        bool lossy;
    };
    // JPG and AVIF are lossy with no bytes at all, and PNG stays lossless even when handed a lossy
    // WebP file, so only Format::webp makes isLossySource read the bytes. For WebP the first VP8
    // or VP8L chunk decides, after skipping VP8X, ALPH and ICCP. A file that ends before any image
    // chunk, or is shorter than a header, counts as lossless.
    const Case cases[] = {
        {"JPG", Format::jpg, {}, true},
        {"AVIF", Format::avif, {}, true},
        {"PNG", Format::png, webpFile({{"VP8 ", 10}}), false},
        {"TIFF", Format::tiff, {}, false},
        {"BMP", Format::bmp, {}, false},
        {"ICO", Format::ico, {}, false},
        {"GIF", Format::gif, {}, false},
        {"HEIC", Format::heic, {}, false},
        {"simple lossy WebP", Format::webp, webpFile({{"VP8 ", 10}}), true},
        {"simple lossless WebP", Format::webp, webpFile({{"VP8L", 5}}), false},
        {"extended, alpha, then lossy", Format::webp, webpFile({{"VP8X", 10}, {"ALPH", 7}, {"VP8 ", 10}}), true},
        {"extended then lossless", Format::webp, webpFile({{"VP8X", 10}, {"VP8L", 9}}), false},
        {"odd profile chunk padded", Format::webp, webpFile({{"VP8X", 10}, {"ICCP", 3}, {"VP8 ", 4}}), true},
        {"cut short before any image chunk", Format::webp, webpFile({{"VP8X", 10}, {"ICCP", 5000, 20}, {"VP8 ", 4}}), false},
        {"no image chunk", Format::webp, webpFile({{"VP8X", 10}}), false},
        {"header only", Format::webp, webpFile({}), false},
        {"seven bytes", Format::webp, {'R', 'I', 'F', 'F', 0, 0, 0}, false},
        {"empty", Format::webp, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isLossySource(c.format, c.file), c.lossy);
    }
}

TEST(EncodePicture, RefusesTargetsWithoutAWriter)
{
    // The casts to -1 and 1000 put values outside the enum's named members. These must be refused
    // with the same message as the named formats that have no writer.
    for (Format format : {Format::none, Format::gif, Format::heic, Format::docx, Format::html, Format::mp3,
                          static_cast<Format>(-1), static_cast<Format>(1000)}) {
        SCOPED_TRACE(static_cast<int>(format));
        Picture picture = letterF(4, 4);
        try {
            (void)encodePicture(picture, Format::png, {}, false, targetOf(format), 1);
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            EXPECT_EQ(failure.message, L"That format isn't supported.");
        }
    }
}

TEST(EncodePicture, EachTargetGetsItsOwnFileType)
{
    struct Case {
        Format format;
        size_t at;
        std::string signature;
    };
    // Each signature is checked at its offset: "WEBP" at 8 after RIFF and its size, and "ftyp" at
    // 4 after the box size. The ICO signature needs an explicit length of 4 because the literal
    // starts with NUL bytes.
    const Case cases[] = {
        {Format::png, 0, "\x89PNG\r\n\x1a\n"}, {Format::jpg, 0, "\xFF\xD8\xFF"}, {Format::webp, 8, "WEBP"},
        {Format::avif, 4, "ftyp"},            {Format::tiff, 0, "II*"},          {Format::bmp, 0, "BM"},
        {Format::ico, 0, std::string("\0\0\1\0", 4)}, {Format::pdf, 0, "%PDF-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.format));
        Picture picture = letterF(20, 12);
        const EncodeResult result = encodePicture(picture, Format::png, {}, false, targetOf(c.format), 2);
        // Asserts the length first so the substring taken below cannot read past the end of the
        // output.
        ASSERT_GE(result.bytes.size(), c.at + c.signature.size());
        EXPECT_EQ(std::string(result.bytes.begin() + c.at, result.bytes.begin() + c.at + c.signature.size()),
                  c.signature);
        // An opaque picture without a profile leaves no notes for any writable target.
        EXPECT_EQ(result.notes, L"");
    }
}

TEST(EncodePicture, NotesSayWhatTheOutputLostInOrder)
{
    struct Case {
        Format format;
        bool translucent, profile;
        std::wstring notes;
        bool staysTransparent;
    };
    // When both notes appear, the transparency note comes before the profile note. JPG never
    // reports the profile because it carries it, as the JPG test below checks. ICO keeps alpha but
    // drops the profile. staysTransparent says whether the caller's picture still has transparency
    // after encoding.
    const Case cases[] = {
        {Format::jpg, true, false, L"Transparency filled with white.", false},
        {Format::jpg, true, true, L"Transparency filled with white.", false},
        {Format::jpg, false, true, L"", false},
        {Format::bmp, true, true, L"Transparency filled with white. BMP: colour profile not kept.", false},
        {Format::bmp, true, false, L"Transparency filled with white.", false},
        {Format::bmp, false, true, L"BMP: colour profile not kept.", false},
        {Format::ico, true, true, L"ICO: colour profile not kept.", true},
        {Format::ico, true, false, L"", true},
        {Format::png, true, true, L"", true},
        {Format::webp, true, true, L"", true},
        {Format::avif, true, true, L"", true},
        {Format::tiff, true, true, L"", true},
        {Format::pdf, true, true, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.format)) + (c.translucent ? " translucent" : " opaque") +
                     (c.profile ? " with profile" : ""));
        Picture picture = letterF(10, 10);
        if (c.translucent)
            picture.pixels[(4 * 10 + 4) * 4 + 3] = 128;
        if (c.profile)
            picture.icc = testing::rgbProfile();
        const EncodeResult result = encodePicture(picture, Format::png, {}, false, targetOf(c.format), 1);
        EXPECT_EQ(result.notes, c.notes);
        // Checks the caller's own picture after the call. For JPG and BMP it has lost its
        // transparency, so the white fill is applied to the picture passed in.
        EXPECT_EQ(hasTransparency(picture), c.translucent && c.staysTransparent);
    }
}

TEST(EncodePicture, JpgQualityFollowsTheSmallerTileAndCarriesTheProfile)
{
    struct Case {
        bool smaller;
        int frameMarker;
        int lumaSampling;
        const char* firstQuantiser; // quality 92 scales the DC entry 16 to 3, quality 70 to 10
    };
    // The smaller flag switches to a progressive frame (0xC2) with 2 x 2 luma sampling, where the
    // ordinary output is baseline (0xC0) with 1 x 1 sampling.
    const Case cases[] = {{false, 0xC0, 0x11, "3"}, {true, 0xC2, 0x22, "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smaller ? "smaller" : "ordinary");
        Picture picture = letterF(64, 48);
        picture.icc = testing::rgbProfile();
        picture.dpiX = picture.dpiY = 150;
        picture.pixels[3] = 0; // the top-left pixel (blue) becomes white
        const EncodeResult result = encodePicture(picture, Format::png, {}, false, targetOf(Format::jpg, c.smaller), 1);
        const auto layout = testing::jpegLayoutOf(result.bytes);
        EXPECT_EQ(layout.frameMarker, c.frameMarker);
        ASSERT_FALSE(layout.sampling.empty());
        EXPECT_EQ(layout.sampling[0], c.lumaSampling);
        EXPECT_EQ(layout.xDensity, 150);
        // The APP2 profile identifier must appear in the output, showing the dispatcher wrote the
        // picture's profile into the JPG.
        EXPECT_TRUE(contains(result.bytes, Bytes{'I', 'C', 'C', '_', 'P', 'R', 'O', 'F', 'I', 'L', 'E', 0}));
#ifndef _WIN32
        const auto read = testing::readIndependently("jpeg", result.bytes);
        ASSERT_TRUE(read.ok) << read.output;
        EXPECT_EQ(read.fact("quant0"), c.firstQuantiser);
        EXPECT_EQ(read.fact("progressive"), c.smaller ? "1" : "0");
        EXPECT_EQ(read.fact("icc"), "132");
        ASSERT_EQ(read.rgba.size(), picture.pixels.size());
        // Index 2 is blue and index 0 is red of the top-left pixel. Both must be high, which a
        // white fill gives and the stored blue would not.
        EXPECT_GT(read.rgba[2], 150) << "the transparent corner is filled with white, not blue";
        EXPECT_GT(read.rgba[0], 150);
#endif
    }
}

TEST(EncodePicture, LossySourcesGetLossyWebpAndSubsampledAvif)
{
    for (bool lossy : {false, true}) {
        SCOPED_TRACE(lossy ? "lossy source" : "lossless source");
        Picture picture = letterF(24, 16);
        // The fourth argument is the lossy flag. It picks 4:2:0 chroma for AVIF, or 4:4:4 when
        // false.
        const EncodeResult avif = encodePicture(picture, Format::png, {}, lossy, targetOf(Format::avif), 2);
        EXPECT_EQ(testing::declarationOf(avif.bytes).yuvFormat,
                  lossy ? AVIF_PIXEL_FORMAT_YUV420 : AVIF_PIXEL_FORMAT_YUV444);
        const EncodeResult webp = encodePicture(picture, Format::png, {}, lossy, targetOf(Format::webp), 2);
        // Reads the WebP back through isLossySource, so the first image chunk must be VP8 for a
        // lossy source and VP8L otherwise.
        EXPECT_EQ(isLossySource(Format::webp, webp.bytes), lossy);
    }
}

TEST(EncodePicture, TheSmallerTileChangesNothingButJpg)
{
    for (Format format : {Format::png, Format::webp, Format::avif, Format::tiff, Format::bmp, Format::ico,
                          Format::pdf}) {
        SCOPED_TRACE(static_cast<int>(format));
        Picture first = letterF(16, 16, 200);
        // Each call gets its own copy because encodePicture can change the picture it receives,
        // such as the white fill shown above.
        Picture second = first;
        // A real JPG source marked lossy, so only the smallerJpg flag differs between the two
        // calls. Bytes and notes must match exactly.
        const Bytes source = encodeJpeg(letterF(16, 16), 92, false);
        const EncodeResult plain = encodePicture(first, Format::jpg, source, true, targetOf(format, false), 1);
        const EncodeResult smaller = encodePicture(second, Format::jpg, source, true, targetOf(format, true), 1);
        EXPECT_EQ(plain.bytes, smaller.bytes);
        EXPECT_EQ(plain.notes, smaller.notes);
    }
}

// An APP1 "Exif" segment right after SOI whose only entry is the orientation.
Bytes withOrientation(const Bytes& jpeg, uint8_t orientation)
{
    // The segment length is 34: 2 length bytes, 6 for "Exif\0\0", an 8-byte TIFF header, a 2-byte
    // count, one 12-byte entry and a 4-byte next-IFD offset. The entry is tag 0x0112 stored
    // little-endian, type 3, count 1.
    const Bytes exif = {0xFF, 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0,
                        'I', 'I', 42, 0, 8, 0, 0, 0,                              // TIFF header, IFD at 8
                        1, 0,                                                     // one entry
                        0x12, 0x01, 3, 0, 1, 0, 0, 0, orientation, 0, 0, 0,       // orientation, SHORT
                        0, 0, 0, 0};                                              // no next IFD
    Bytes file = jpeg;
    // Inserts the segment at offset 2, directly after the SOI marker FF D8.
    file.insert(file.begin() + 2, exif.begin(), exif.end());
    return file;
}

TEST(EncodePicture, UprightUnresizedJpgGoesIntoThePdfUnchanged)
{
    const Bytes baseline = encodeJpeg(letterF(40, 30), 92, false);
    const Bytes progressive = encodeJpeg(letterF(40, 30), 70, true);
    const Bytes tiny = encodeJpeg(letterF(1, 1), 92, false);
    struct Case {
        const char* name;
        Format source;
        Bytes file;
        uint32_t width, height; // of the picture reaching the dispatcher
        bool passedThrough;
    };
    // The source is embedded unchanged only when it is a JPG, its orientation is 1 or absent, and
    // the picture reaching the dispatcher has the source's size. The 1 x 1 case shows that
    // matching size is what counts, not the resize request. Orientation 6 arrives as 30 x 40, so
    // it is re-encoded.
    const Case cases[] = {
        {"upright baseline", Format::jpg, baseline, 40, 30, true},
        {"upright progressive", Format::jpg, progressive, 40, 30, true},
        {"orientation 1 written out", Format::jpg, withOrientation(baseline, 1), 40, 30, true},
        {"1 x 1 resized to 50 % stays 1 x 1", Format::jpg, tiny, 1, 1, true},
        {"orientation 6", Format::jpg, withOrientation(baseline, 6), 30, 40, false},
        {"resized to 50 %", Format::jpg, baseline, 20, 15, false},
        {"not a JPG source", Format::png, baseline, 40, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture picture = letterF(c.width, c.height);
        const EncodeResult result = encodePicture(picture, c.source, c.file, true, targetOf(Format::pdf), 1);
        // The whole source file must appear as one contiguous run of bytes in the PDF exactly when
        // it is passed through.
        EXPECT_EQ(contains(result.bytes, c.file), c.passedThrough);
        EXPECT_EQ(result.notes, L"");
    }
}

} // namespace
} // namespace kestrove
