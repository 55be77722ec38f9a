// Orientation, frame header and colour profile readers on small hand-made files.
#include "codecs/metadata.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include "codecs/metadata_bytes.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

// Hands over the block's whole length, so each cut or edited case is exactly the size the reader
// sees.
int32_t orientationOf(const Bytes& block) { return orientationFromExif(block.data(), block.size()); }

Bytes zlibStream(const Bytes& data)
{
    // compressBound gives the worst-case output size, compress2 lowers size to the bytes it
    // actually wrote, and the resize drops the rest; a failing compress2 shows here rather than as
    // a wrong profile later.
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), uLong(data.size()), Z_BEST_SPEED), Z_OK);
    out.resize(size);
    return out;
}

// A profile header that the RGB test accepts, then `size` bytes in all.
Bytes rgbProfile(size_t size)
{
    // size must be at least 40, since the two labels below overwrite bytes 16 to 19 and 36 to 39
    // of the filler.
    Bytes profile(size);
    for (size_t i = 0; i < size; ++i) profile[i] = uint8_t(i * 7 + i / 251);
    const std::string rgb = "RGB ", acsp = "acsp";
    // The colour space label sits at offset 16 and the signature at 36; the IsRgbIccProfile cases
    // break each one separately to show both are checked.
    std::copy(rgb.begin(), rgb.end(), profile.begin() + 16);
    std::copy(acsp.begin(), acsp.end(), profile.begin() + 36);
    return profile;
}

Bytes iccpChunkData(const std::string& keyword, uint8_t method, const Bytes& stream)
{
    // Lays out an iCCP payload: keyword, its zero terminator, the compression method byte, then
    // the zlib stream, so a case can vary the keyword length, method or stream on its own.
    return text(keyword) + Bytes{0, method} + stream;
}

Bytes jpegProfileChunk(uint8_t sequence, uint8_t count, const Bytes& data)
{
    // Each APP2 segment costs 18 bytes besides its data: marker 2, length 2, the signature with
    // its zero 12, sequence and count 2; the last embed test multiplies this by 255.
    return jpegSegment(0xE2, text("ICC_PROFILE") + Bytes{0, sequence, count} + data);
}

} // namespace

TEST(OrientationFromExif, ReadsTheShortOrientationEntryOfTheFirstDirectory)
{
    struct Case {
        const char* what;
        Bytes block;
        int32_t expected;
    };
    // Any failed reading falls back to 1, so each broken case expects 1. The big-endian entry
    // spans bytes 10 to 21, so 22 bytes read 6 and 21 read 1; the little-endian second entry spans
    // 22 to 33 and needs 34. Values 1 to 8 pass and 0 or 9 fall back, and a LONG type (byte 13 set
    // to 4) is refused though the value bytes are unchanged.
    const Case cases[] = {
        {"big-endian 6", exifBigEndian6, 6},
        {"little-endian, second entry", exifLittleEndian3, 3},
        {"with the Exif prefix", exifPrefix + exifBigEndian6, 6},
        {"type LONG instead of SHORT", with(exifBigEndian6, 13, 4), 1},
        {"value 9", with(exifBigEndian6, 19, 9), 1},
        {"value 0", with(exifBigEndian6, 19, 0), 1},
        {"value 8", with(exifBigEndian6, 19, 8), 8},
        {"mixed byte order mark", with(exifBigEndian6, 1, 'I'), 1},
        {"42 missing", with(exifBigEndian6, 3, 43), 1},
        {"directory at 7", with(exifBigEndian6, 7, 7), 1},
        {"directory beyond the end", with(exifBigEndian6, 7, 0x40), 1},
        {"no entries", with(exifBigEndian6, 9, 0), 1},
        {"count 1 hides the second entry", with(exifLittleEndian3, 8, 1), 1},
        {"second entry cut by one byte", cut(exifLittleEndian3, 33), 1},
        {"second entry just complete", cut(exifLittleEndian3, 34), 3},
        {"first entry cut (21 bytes)", cut(exifBigEndian6, 21), 1},
        {"first entry just complete (22 bytes)", cut(exifBigEndian6, 22), 6},
        {"prefix only", exifPrefix, 1},
        {"five bytes", cut(exifBigEndian6, 5), 1},
        {"nothing", {}, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(orientationOf(c.block), c.expected) << c.what;
    // A null pointer with zero length is the empty case and also yields 1.
    EXPECT_EQ(orientationFromExif(nullptr, 0), 1);
}

TEST(ReadOrientation, FindsTheExifBlockOfEachFormat)
{
    const Bytes app1Big6 = jpegSegment(0xE1, exifPrefix + exifBigEndian6);
    const Bytes app1Little3 = jpegSegment(0xE1, exifPrefix + exifLittleEndian3);
    const Bytes app0 = jpegSegment(0xE0, text("JFIF") + Bytes{0, 1, 2, 0, 0, 1, 0, 1, 0, 0});
    Bytes tooLong = app1Big6;
    // Byte 3 is the low byte of the big-endian segment length, so the segment runs one byte past
    // the end of the file.
    tooLong[3] += 1; // the segment claims one byte more than the file holds
    // exifLittleEndian3 is 38 bytes; one more makes 39, so riffChunk appends a pad byte that the
    // reader must step over to reach the next chunk.
    const Bytes oddBlock = exifLittleEndian3 + Bytes{0}; // 39 bytes: the chunk gets a padding byte

    struct Case {
        const char* what;
        Format format;
        Bytes file;
        int32_t expected;
    };
    // JPEG keeps the first EXIF segment while PNG and WebP keep the last chunk, as the paired
    // cases show. Fill bytes and a standalone restart marker, which has no length, are stepped
    // over, and nothing after start of scan is read. In the PNG length case byte 11 is the low
    // byte of the eXIf length, raised from 26 to 27; the WebP file is 46 bytes before its cut to
    // 40.
    const Case cases[] = {
        {"JPEG after APP0", Format::jpg, jpegStart + app0 + app1Big6 + jpegScan, 6},
        {"JPEG: the first of two EXIF segments", Format::jpg, jpegStart + app1Big6 + app1Little3 + jpegScan, 6},
        {"JPEG: an APP1 that isn't EXIF is passed over", Format::jpg,
         jpegStart + jpegSegment(0xE1, text("http://ns.adobe.com/xap/1.0/")) + app1Little3 + jpegScan, 3},
        {"JPEG with fill bytes", Format::jpg, jpegStart + Bytes{0xFF, 0xFF, 0xFF} + app1Big6 + jpegScan, 6},
        {"JPEG with a restart marker", Format::jpg, jpegStart + Bytes{0xFF, 0xD0} + app1Big6 + jpegScan, 6},
        {"JPEG: APP1 after the scan", Format::jpg, jpegStart + jpegScan + app1Big6, 1},
        {"JPEG: APP1 longer than the file", Format::jpg, jpegStart + tooLong, 1},
        {"JPEG: junk instead of a marker", Format::jpg, jpegStart + Bytes{0x00} + app1Big6, 1},
        {"PNG: the last of two eXIf chunks", Format::png,
         pngFile(pngChunk("eXIf", exifBigEndian6) + pngChunk("eXIf", exifLittleEndian3)), 3},
        {"PNG: eXIf with the Exif prefix", Format::png, pngFile(pngChunk("eXIf", exifPrefix + exifBigEndian6)), 6},
        {"PNG: chunk longer than the file", Format::png,
         with(pngSignature + pngChunk("eXIf", exifBigEndian6), 11, 27), 1},
        {"PNG under 20 bytes", Format::png, cut(pngSignature + pngChunk("eXIf", exifBigEndian6), 19), 1},
        {"WebP: the last of two EXIF chunks, the first padded", Format::webp,
         webpFile(riffChunk("EXIF", oddBlock) + riffChunk("EXIF", exifPrefix + exifBigEndian6)), 6},
        {"WebP: EXIF without the prefix", Format::webp,
         webpFile(riffChunk("VP8X", Bytes(10)) + riffChunk("EXIF", exifLittleEndian3)), 3},
        {"WebP: chunk longer than the file", Format::webp, cut(webpFile(riffChunk("EXIF", exifBigEndian6)), 40), 1},
        {"TIFF: the file's own first directory", Format::tiff, exifBigEndian6, 6},
        {"BMP: never", Format::bmp, exifBigEndian6, 1},
    };
    // Each case adds its name to the failure message, so a failing format is named directly.
    for (const Case& c : cases)
        EXPECT_EQ(readOrientation(c.format, c.file.data(), c.file.size()), c.expected) << c.what;
}

TEST(IsRgbIccProfile, NeedsTheHeaderTheColourSpaceAndTheSignature)
{
    struct Case {
        const char* what;
        Bytes profile;
        bool expected;
    };
    // 132 bytes is accepted and 131 refused, so length is checked first; writing GRA over RGB at
    // 16, or changing the a of acsp at 36, each fails alone.
    const Case cases[] = {
        {"132 bytes", rgbProfile(132), true},
        {"131 bytes", cut(rgbProfile(132), 131), false},
        {"grey", with(with(with(rgbProfile(200), 16, 'G'), 17, 'R'), 18, 'A'), false},
        {"no acsp", with(rgbProfile(200), 36, 'b'), false},
        {"empty", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(isRgbIccProfile(c.profile), c.expected) << c.what;
}

TEST(ReadJpegFrame, TakesTheFirstFrameHeader)
{
    // Lays out a frame as precision, height, width, component count, then three bytes per
    // component; the payload is 6 + 3n bytes, so three components give segment length 17.
    auto frame = [](uint8_t marker, uint8_t precision, uint16_t width, uint16_t height, uint8_t components) {
        Bytes payload = Bytes{precision} + be16(height) + be16(width) + Bytes{components};
        for (uint8_t i = 1; i <= components; ++i) payload.insert(payload.end(), {i, 0x11, 0});
        return jpegSegment(marker, payload);
    };
    // A Huffman table whose first bytes would read as a 1 x 1 frame.
    const Bytes dht = jpegSegment(0xC4, {8, 0, 1, 0, 1, 3, 0, 0, 0, 0, 0, 0});

    struct Case {
        const char* what;
        Bytes file;
        bool found;
        JpegFrame expected;
    };
    // In these cases dctCompatible stays true for 8-bit baseline, extended and progressive frames
    // with one or three components, and lossless C3, 12-bit, four components or arithmetic C9 each
    // clear it. The DHT payload begins like an 8-bit 1 x 1 frame, so the reader must go by marker.
    // The 5-byte frame payload, length 7, is passed over; the cut case keeps 14 of 21 bytes.
    const Case cases[] = {
        {"baseline colour", jpegStart + frame(0xC0, 8, 640, 480, 3) + jpegScan, true, {640, 480, 3, true}},
        {"extended grey", jpegStart + frame(0xC1, 8, 17, 9, 1) + jpegScan, true, {17, 9, 1, true}},
        {"progressive after DHT", jpegStart + dht + frame(0xC2, 8, 300, 200, 3) + jpegScan, true,
         {300, 200, 3, true}},
        {"lossless", jpegStart + frame(0xC3, 8, 5, 6, 3), true, {5, 6, 3, false}},
        {"12-bit", jpegStart + frame(0xC0, 12, 5, 6, 3), true, {5, 6, 3, false}},
        {"CMYK", jpegStart + frame(0xC0, 8, 5, 6, 4), true, {5, 6, 4, false}},
        {"arithmetic", jpegStart + frame(0xC9, 8, 5, 6, 3), true, {5, 6, 3, false}},
        {"two frames: the first", jpegStart + frame(0xC2, 8, 1, 2, 1) + frame(0xC0, 8, 3, 4, 3), true,
         {1, 2, 1, true}},
        {"reserved C8 and conditioning CC aren't frames",
         jpegStart + jpegSegment(0xC8, {8, 0, 1, 0, 1, 3}) + jpegSegment(0xCC, {8, 0, 1, 0, 1, 3}) +
             frame(0xC0, 8, 7, 8, 3),
         true, {7, 8, 3, true}},
        {"frame too short (length 7) is passed over",
         jpegStart + jpegSegment(0xC0, {8, 0, 1, 0, 1}) + frame(0xC0, 8, 9, 10, 1), true, {9, 10, 1, true}},
        {"frame after the scan", jpegStart + jpegScan + frame(0xC0, 8, 9, 10, 1), false, {}},
        {"frame cut short", cut(jpegStart + frame(0xC0, 8, 9, 10, 3), 14), false, {}},
        {"nothing", {}, false, {}},
    };
    for (const Case& c : cases) {
        // The -1 sentinels show that a miss writes nothing into the frame.
        JpegFrame read{-1, -1, -1, true}; // left alone when nothing is found
        EXPECT_EQ(readJpegFrame(c.file.data(), c.file.size(), read), c.found) << c.what;
        const JpegFrame want = c.found ? c.expected : JpegFrame{-1, -1, -1, true};
        EXPECT_EQ(read.width, want.width) << c.what;
        EXPECT_EQ(read.height, want.height) << c.what;
        EXPECT_EQ(read.components, want.components) << c.what;
        EXPECT_EQ(read.dctCompatible, want.dctCompatible) << c.what;
    }
}

TEST(ExtractIccProfile, JoinsJpegChunksOnlyWhenAllArePresent)
{
    const Bytes a = text("AAAA"), b = text("BBB"), c = text("CC");
    struct Case {
        const char* what;
        Bytes segments;
        Bytes expected;
    };
    // Chunks are joined by sequence number, not storage order. Any absent number, a sequence 0 or
    // a count 0 gives an empty profile; a repeated number keeps the later data, and the count on
    // the last chunk read sets how many are needed, so count 1 then chunk 2 of 2 joins a and b.
    // The signature must end in its zero byte.
    const Case cases[] = {
        {"1, 2, 3 of 3", jpegProfileChunk(1, 3, a) + jpegProfileChunk(2, 3, b) + jpegProfileChunk(3, 3, c), a + b + c},
        {"stored 2, 1, 3", jpegProfileChunk(2, 3, b) + jpegProfileChunk(1, 3, a) + jpegProfileChunk(3, 3, c),
         a + b + c},
        {"1, 2 of 3", jpegProfileChunk(1, 3, a) + jpegProfileChunk(2, 3, b), {}},
        {"0, 1, 2 of 3", jpegProfileChunk(0, 3, c) + jpegProfileChunk(1, 3, a) + jpegProfileChunk(2, 3, b), {}},
        {"1, 2, 2 of 3", jpegProfileChunk(1, 3, a) + jpegProfileChunk(2, 3, b) + jpegProfileChunk(2, 3, c), {}},
        {"a repeated chunk replaces", jpegProfileChunk(1, 2, a) + jpegProfileChunk(2, 2, b) + jpegProfileChunk(1, 2, c),
         c + b},
        {"the last count decides", jpegProfileChunk(1, 1, a) + jpegProfileChunk(2, 2, b), a + b},
        {"count 0", jpegProfileChunk(1, 0, a), {}},
        {"another APP2 is ignored", jpegSegment(0xE2, text("FPXR") + Bytes(20)) + jpegProfileChunk(1, 1, a), a},
        {"signature without its zero byte", jpegSegment(0xE2, text("ICC_PROFILEX") + Bytes{1, 1} + a), {}},
    };
    for (const Case& k : cases) {
        const Bytes file = jpegStart + k.segments + jpegScan;
        EXPECT_EQ(extractIccProfile(Format::jpg, file.data(), file.size()), k.expected) << k.what;
    }
    // Chunks after the scan are not metadata.
    const Bytes late = jpegStart + jpegScan + jpegProfileChunk(1, 1, a);
    // A profile segment after start of scan is ignored, as orientation ignores a late APP1.
    EXPECT_EQ(extractIccProfile(Format::jpg, late.data(), late.size()), Bytes());
}

TEST(ExtractIccProfile, InflatesTheFirstGoodPngProfile)
{
    const Bytes first = rgbProfile(600), second = rgbProfile(700);
    const Bytes stream = zlibStream(first);
    struct Case {
        const char* what;
        Bytes chunks;
        Bytes expected;
    };
    // The first iCCP that inflates wins: a chunk with method 1, a stream short by 5 bytes or a
    // damaged first byte is skipped for the next, and with nothing after it the result is empty.
    // The keyword's zero must fall within the first 80 bytes: 79 letters put it at index 79, 80
    // letters push it out.
    const Case cases[] = {
        {"one profile", pngChunk("iCCP", iccpChunkData("ICC profile", 0, stream)), first},
        {"the first of two", pngChunk("iCCP", iccpChunkData("a", 0, stream)) +
                                 pngChunk("iCCP", iccpChunkData("b", 0, zlibStream(second))),
         first},
        {"compression method 1 is skipped", pngChunk("iCCP", iccpChunkData("a", 1, stream)) +
                                                pngChunk("iCCP", iccpChunkData("b", 0, zlibStream(second))),
         second},
        {"a cut stream is skipped", pngChunk("iCCP", iccpChunkData("a", 0, cut(stream, stream.size() - 5))) +
                                        pngChunk("iCCP", iccpChunkData("b", 0, zlibStream(second))),
         second},
        {"a damaged stream is skipped", pngChunk("iCCP", iccpChunkData("a", 0, with(stream, 0, 0x00))), {}},
        {"keyword of 79 bytes", pngChunk("iCCP", iccpChunkData(std::string(79, 'k'), 0, stream)), first},
        {"no zero byte in the first 80", pngChunk("iCCP", iccpChunkData(std::string(80, 'k'), 0, stream)), {}},
        {"no compression method byte", pngChunk("iCCP", text("k") + Bytes{0}), {}},
        {"empty stream", pngChunk("iCCP", iccpChunkData("k", 0, {})), {}},
    };
    for (const Case& c : cases) {
        const Bytes file = pngFile(c.chunks);
        EXPECT_EQ(extractIccProfile(Format::png, file.data(), file.size()), c.expected) << c.what;
    }
}

TEST(ExtractIccProfile, PngProfilesUpTo16MiB)
{
    // 16777216 bytes, 2^24 or 16 MiB, is the largest profile kept; one byte more gives an empty
    // result, not a cut one.
    for (size_t size : {size_t(16777216), size_t(16777217)}) {
        const Bytes file = pngFile(pngChunk("iCCP", iccpChunkData("big", 0, zlibStream(Bytes(size, 0x55)))));
        const Bytes profile = extractIccProfile(Format::png, file.data(), file.size());
        EXPECT_EQ(profile.size(), size <= 16777216 ? size : 0u) << size;
    }
}

TEST(ExtractIccProfile, ReadsTheTiffProfileTag)
{
    // Little-endian TIFF, one directory entry: tag 34675, type 7 (UNDEFINED), count, offset 26.
    const Bytes tiff = Bytes{'I', 'I', 0x2A, 0, 8, 0, 0, 0, 1, 0} +
                       Bytes{0x73, 0x87, 7, 0, 5, 0, 0, 0, 26, 0, 0, 0} + // [10] tag, [14] count 5, [18] offset
                       Bytes{0, 0, 0, 0} + text("PRO") + text("FILE");    // [26] seven bytes
    // The same entry big-endian: 0x8773 is tag 34675, type 7, count 6, offset 26.
    const Bytes bigEndian = Bytes{'M', 'M', 0, 0x2A, 0, 0, 0, 8, 0, 1} +
                            Bytes{0x87, 0x73, 0, 7, 0, 0, 0, 6, 0, 0, 0, 26} + Bytes{0, 0, 0, 0} + text("PROFILE");
    struct Case {
        const char* what;
        Bytes file;
        std::string expected;
    };
    // The file is 33 bytes with the data at 26, so count 7 ends exactly at the end and count 8
    // runs one past it and is refused. Count 4, a size TIFF would store inline in the value field,
    // also gives empty. Changing byte 10 turns tag 34675 into 34676.
    const Case cases[] = {
        {"count 5", tiff, "PROFI"},
        {"count 7: to the last byte", with(tiff, 14, 7), "PROFILE"},
        {"count 8: one byte beyond", with(tiff, 14, 8), ""},
        {"count 4", with(tiff, 14, 4), ""},
        {"offset beyond the file", with(tiff, 18, 40), ""},
        {"big-endian, count 6", bigEndian, "PROFIL"},
        {"another tag", with(tiff, 10, 0x74), ""},
        {"not a TIFF", with(tiff, 0, 'X'), ""},
    };
    for (const Case& c : cases) {
        const Bytes profile = extractIccProfile(Format::tiff, c.file.data(), c.file.size());
        EXPECT_EQ(std::string(profile.begin(), profile.end()), c.expected) << c.what;
    }
    // WebP and AVIF profiles come from their libraries, never from here.
    EXPECT_TRUE(extractIccProfile(Format::webp, tiff.data(), tiff.size()).empty());
}

TEST(EmbedIccInJpeg, WritesNumberedSegmentsAfterTheLeadingAppSegments)
{
    const Bytes dqt = jpegSegment(0xDB, Bytes(65, 1));
    const Bytes bare = jpegStart + dqt + jpegScan;
    const Bytes app0 = jpegSegment(0xE0, text("JFIF") + Bytes{0, 1, 2, 0, 0, 1, 0, 1, 0, 0});
    const Bytes app1 = jpegSegment(0xE1, exifPrefix + exifBigEndian6);
    const Bytes jfif = jpegStart + app0 + app1 + dqt + jpegScan;

    struct Case {
        const char* what;
        Bytes jpeg;
        size_t profileSize;
        size_t insertAt;
        std::vector<size_t> chunkSizes;
    };
    // 65519 is the most data one segment holds: the length field tops out at 65535, less 2 for
    // itself and 14 for signature, zero, sequence and count. The bare file has a DQT right after
    // SOI, so insertion is at offset 2; in jfif it follows APP0 and APP1.
    const Case cases[] = {
        {"one full segment", bare, 65519, 2, {65519}},
        {"one byte more: two segments", bare, 65520, 2, {65519, 1}},
        {"after APP0 and APP1", jfif, 300, 2 + app0.size() + app1.size(), {300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes profile = rgbProfile(c.profileSize);
        const Bytes out = embedIccInJpeg(c.jpeg, profile);
        // The expected output is built by hand: the head up to insertAt, one numbered chunk per
        // size with the total count, then the rest of the input untouched.
        Bytes expected = cut(c.jpeg, c.insertAt);
        size_t used = 0;
        for (size_t i = 0; i < c.chunkSizes.size(); ++i) {
            const Bytes data(profile.begin() + ptrdiff_t(used), profile.begin() + ptrdiff_t(used + c.chunkSizes[i]));
            expected = expected + jpegProfileChunk(uint8_t(i + 1), uint8_t(c.chunkSizes.size()), data);
            used += c.chunkSizes[i];
        }
        expected = expected + Bytes(c.jpeg.begin() + ptrdiff_t(c.insertAt), c.jpeg.end());
        EXPECT_TRUE(out == expected);
        // Reading the result back must return the exact profile, tying the writer to the reader.
        EXPECT_TRUE(extractIccProfile(Format::jpg, out.data(), out.size()) == profile);
    }
    // The length field of a full segment.
    const Bytes full = embedIccInJpeg(bare, rgbProfile(65519));
    // Bytes 2 to 5 are the first segment's marker and length; 65519 + 16 = 65535 fills the field
    // as 0xFFFF.
    EXPECT_EQ(Bytes(full.begin() + 2, full.begin() + 6), (Bytes{0xFF, 0xE2, 0xFF, 0xFF}));
}

TEST(EmbedIccInJpeg, LeavesTheJpegAloneWhenThereIsNothingToWrite)
{
    const Bytes jpeg = jpegStart + jpegScan;
    // An empty profile leaves the file as it was.
    EXPECT_EQ(embedIccInJpeg(jpeg, {}), jpeg);
    // A file cut inside its first marker comes back unchanged instead of gaining a profile.
    EXPECT_EQ(embedIccInJpeg(Bytes{0xFF, 0xD8, 0xFF}, rgbProfile(200)), (Bytes{0xFF, 0xD8, 0xFF}));
    // More than 255 segments can carry.
    EXPECT_EQ(embedIccInJpeg(jpeg, Bytes(255 * 65519 + 1, 1)), jpeg);
    // Sequence numbers are single bytes, so exactly 255 full segments fit, and the file grows by
    // the data plus 255 * 18 bytes of segment overhead.
    EXPECT_EQ(embedIccInJpeg(jpeg, Bytes(255 * 65519, 1)).size(), jpeg.size() + 255 * 65519 + 255 * 18);
}
