// Thousands of cut and randomly damaged JPEG, PNG, TIFF and WebP files through the
// metadata readers and the WebP decoder. Built natively under AddressSanitizer and UBSan,
// so a read past a buffer ends the run. The seed is printed; set KESTROVE_FUZZ_SEED to replay.
#include <cstdlib>
#include <iostream>
#include <random>

#include <zlib.h>

#include <gtest/gtest.h>

#include "codecs/metadata.h"
#include "codecs/metadata_bytes.h"
#include "codecs/webp.h"
#include "core/failure.h"

using namespace kestrove;
using namespace kestrove::testing;

namespace {

Bytes profileBytes(size_t size)
{
    Bytes profile(size);
    for (size_t i = 0; i < size; ++i) profile[i] = uint8_t(i * 13);
    return profile;
}

Bytes sampleJpeg()
{
    const Bytes body = jpegSegment(0xE0, text("JFIF") + Bytes{0, 1, 2, 0, 0, 1, 0, 1, 0, 0}) +
                       jpegSegment(0xE1, exifPrefix + exifLittleEndian3) + jpegSegment(0xC4, Bytes(20, 3)) +
                       jpegSegment(0xC2, {8, 0, 20, 0, 30, 3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}) + jpegScan;
    // A profile in two chunks, so the joining is exercised too.
    return embedIccInJpeg(jpegStart + body, profileBytes(65600));
}

Bytes samplePng()
{
    const Bytes profile = profileBytes(900);
    uLongf size = compressBound(uLong(profile.size()));
    Bytes stream(size);
    compress2(stream.data(), &size, profile.data(), uLong(profile.size()), 6);
    stream.resize(size);
    return pngFile(pngChunk("eXIf", exifBigEndian6) + pngChunk("iCCP", text("icc") + Bytes{0, 0} + stream));
}

Bytes sampleTiff()
{
    // Two entries: orientation 5 and a 40-byte profile at offset 38.
    return Bytes{'I', 'I', 0x2A, 0, 8, 0, 0, 0, 2, 0} + Bytes{0x12, 0x01, 3, 0, 1, 0, 0, 0, 5, 0, 0, 0} +
           Bytes{0x73, 0x87, 7, 0, 40, 0, 0, 0, 38, 0, 0, 0} + Bytes{0, 0, 0, 0} + profileBytes(40);
}

Bytes sampleWebp(bool lossless)
{
    Picture picture;
    picture.width = 6;
    picture.height = 5;
    for (uint32_t i = 0; i < picture.width * picture.height; ++i)
        picture.pixels.insert(picture.pixels.end(), {uint8_t(i * 9), uint8_t(255 - i * 5), uint8_t(i * i), uint8_t(i * 8)});
    picture.icc = profileBytes(200);
    Bytes file = encodeWebp(picture, lossless);
    // Add an EXIF chunk and announce it in the extended header.
    file = file + riffChunk("EXIF", exifPrefix + exifBigEndian6);
    const Bytes riffSize = le32(uint32_t(file.size() - 8));
    std::copy(riffSize.begin(), riffSize.end(), file.begin() + 4);
    file[20] |= 0x08;
    return file;
}

// Everything the readers offer, on one input.
void readEverything(const Bytes& file)
{
    const uint8_t* p = file.data();
    const size_t n = file.size();
    int32_t sum = orientationFromExif(p, n);
    for (Format format : {Format::jpg, Format::png, Format::webp, Format::tiff}) {
        sum += readOrientation(format, p, n);
        const Bytes profile = extractIccProfile(format, p, n);
        sum += isRgbIccProfile(profile) ? 1 : 0;
    }
    JpegFrame frame;
    sum += readJpegFrame(p, n, frame) ? frame.width : 0;
    const Bytes embedded = embedIccInJpeg(file, profileBytes(70));
    sum += int32_t(extractIccProfile(Format::jpg, embedded.data(), embedded.size()).size());
    try {
        const Picture picture = decodeWebp(file);
        EXPECT_EQ(picture.pixels.size(), size_t(picture.width) * picture.height * 4);
    } catch (const Failure& failure) {
        EXPECT_FALSE(failure.message.empty());
    }
    EXPECT_GE(sum, 0);
}

Bytes mutate(Bytes file, std::mt19937_64& random)
{
    auto pick = [&](size_t below) { return below ? size_t(random() % below) : 0; };
    const size_t edits = 1 + pick(6);
    for (size_t e = 0; e < edits && !file.empty(); ++e) {
        const size_t at = pick(file.size());
        switch (pick(6)) {
        case 0: file[at] = uint8_t(random()); break;                           // any byte
        case 1: file[at] ^= uint8_t(1u << pick(8)); break;                     // one bit
        case 2:                                                                // a length made huge or zero
            for (size_t i = at; i < std::min(file.size(), at + 4); ++i) file[i] = pick(2) ? 0xFF : 0x00;
            break;
        case 3: file.resize(pick(file.size() + 1)); break;                     // cut
        case 4: file.insert(file.begin() + ptrdiff_t(at), uint8_t(random())); break;
        default: file.erase(file.begin() + ptrdiff_t(at)); break;
        }
    }
    return file;
}

} // namespace

TEST(MetadataRobustness, CutAndDamagedFilesNeverReadOutOfBounds)
{
    uint64_t seed = 20261214;
    if (const char* text = std::getenv("KESTROVE_FUZZ_SEED")) seed = std::strtoull(text, nullptr, 10);
    std::cout << "seed " << seed << " (replay with KESTROVE_FUZZ_SEED=" << seed << ")\n";
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);

    const Bytes samples[] = {sampleJpeg(), samplePng(), sampleTiff(), sampleWebp(true), sampleWebp(false)};
    // The undamaged samples read as built.
    EXPECT_EQ(readOrientation(Format::jpg, samples[0].data(), samples[0].size()), 3);
    EXPECT_EQ(extractIccProfile(Format::jpg, samples[0].data(), samples[0].size()), profileBytes(65600));
    EXPECT_EQ(extractIccProfile(Format::png, samples[1].data(), samples[1].size()), profileBytes(900));
    EXPECT_EQ(readOrientation(Format::tiff, samples[2].data(), samples[2].size()), 5);
    EXPECT_EQ(extractIccProfile(Format::tiff, samples[2].data(), samples[2].size()), profileBytes(40));
    EXPECT_EQ(decodeWebp(samples[3]).orientation, 6);

    size_t inputs = 0;
    for (const Bytes& sample : samples) {
        // Every cut of the small samples; the large JPEG in steps.
        const size_t step = sample.size() > 4096 ? 97 : 1;
        for (size_t size = 0; size < sample.size(); size += step, ++inputs) readEverything(cut(sample, size));
        for (int i = 0; i < 2000; ++i, ++inputs) readEverything(mutate(sample, random));
    }
    std::cout << inputs << " inputs read\n";
}
