/*
 * Checks the PDF writer from its output bytes alone: a small parser walks from startxref through
 * the cross-reference table to every object, checking each offset and the exact text around
 * dictionaries and streams. On top of that parser, the tests pin down several things: number
 * formatting, how page size follows pixel count and resolution within fixed bounds, and the
 * complete layout of a minimal file. They also check that JPEG data is carried byte for byte and
 * which objects appear for each mix of alpha and colour profile. Image and mask streams are
 * inflated and unfiltered back to compare with the source pixels.
 */
#include "codecs/pdf.h"

#include <gtest/gtest.h>

#include <map>

#include "writer_test_support.h"

namespace kestrove {
namespace {

// One object of a written PDF as the cross-reference table finds it.
struct ParsedObject {
    // The one line after the N 0 obj line, taken as the whole dictionary, so a dictionary wrapped
    // across lines would fail the parse.
    std::string dictionary;
    // Exactly /Length bytes taken after the stream keyword line; left empty when hasStream is
    // false.
    std::vector<uint8_t> stream;
    bool hasStream = false;
};

// Reads a PDF of this writer through its trailer and table, checking on the way that
// every offset points at the object it names.
std::map<int, ParsedObject> parsePdf(const std::vector<uint8_t>& pdf)
{
    const std::string file = test::text(pdf);
    // rfind takes the last startxref, and the number on the line after its 10-character keyword
    // line must be the offset of the xref keyword.
    const size_t startxref = file.rfind("startxref\n");
    if (startxref == std::string::npos)
        throw std::runtime_error("no startxref");
    const size_t xref = std::stoul(file.substr(startxref + 10));
    EXPECT_EQ(file.compare(xref, 5, "xref\n"), 0);
    // The first 7 characters are the xref keyword line and the 0 with its space, so the object
    // count starts here; it includes the free entry 0.
    const size_t countAt = xref + 7;
    const int count = std::stoi(file.substr(countAt));
    // Entries are fixed 20-byte lines of a 10-digit offset, a 5-digit generation and the type; the
    // first is the free entry.
    size_t entry = file.find('\n', countAt) + 1;
    EXPECT_EQ(file.substr(entry, 20), "0000000000 65535 f \n");
    std::map<int, ParsedObject> objects;
    // Object 0 is the free entry, so objects run from 1 to count - 1, each in use with generation
    // 0.
    for (int number = 1; number < count; ++number) {
        entry += 20;
        EXPECT_EQ(file.substr(entry + 10, 10), " 00000 n \n");
        const size_t offset = std::stoul(file.substr(entry, 10));
        const std::string opening = std::to_string(number) + " 0 obj\n";
        // Each offset must land exactly on its own N 0 obj line, which catches an offset off by
        // even one byte.
        EXPECT_EQ(file.compare(offset, opening.size(), opening), 0) << "object " << number;
        ParsedObject object;
        const size_t dictAt = offset + opening.size();
        const size_t dictEnd = file.find('\n', dictAt);
        object.dictionary = file.substr(dictAt, dictEnd - dictAt);
        // A stream begins on the line after the dictionary; otherwise endobj must follow at once.
        if (file.compare(dictEnd + 1, 7, "stream\n") == 0) {
            object.hasStream = true;
            const size_t lengthAt = object.dictionary.rfind("/Length ");
            // rfind takes the last /Length, and every expected dictionary in these tests ends with
            // it, after any /DecodeParms.
            const size_t length = std::stoul(object.dictionary.substr(lengthAt + 8));
            // Skips the dictionary's newline and the 7-byte stream line. Taking exactly /Length
            // bytes lets binary data hold newlines or the word endstream, and the check after it
            // proves the length is right.
            const size_t streamAt = dictEnd + 8;
            object.stream.assign(pdf.begin() + streamAt, pdf.begin() + streamAt + length);
            EXPECT_EQ(file.compare(streamAt + length, 18, "\nendstream\nendobj\n"), 0) << "object " << number;
        } else {
            EXPECT_EQ(file.compare(dictEnd + 1, 7, "endobj\n"), 0) << "object " << number;
        }
        objects[number] = object;
    }
    const std::string trailer = "trailer\n<< /Size " + std::to_string(count) + " /Root 1 0 R >>\nstartxref\n";
    // entry + 20 is just past the last table line, where the trailer must follow with no gap;
    // /Size equals the count and the root is object 1.
    EXPECT_EQ(file.compare(entry + 20, trailer.size(), trailer), 0);
    return objects;
}

std::string between(const std::string& text, const std::string& before, const std::string& after)
{
    // Returns a visible missing marker instead of throwing, so an absent key appears in the
    // failure message; if after isn't found, the substring runs to the end.
    const size_t start = text.find(before);
    if (start == std::string::npos)
        return "<missing " + before + ">";
    const size_t from = start + before.size();
    return text.substr(from, text.find(after, from) - from);
}

TEST(PdfNumber, ThreeDecimalsRoundedHalfAwayFromZero)
{
    // Halves round away from zero: 0.0005 gives 0.001 and 0.9995 carries to 1.000, while
    // 75.0004999 stays 75.000; whole numbers still print three decimals.
    const std::pair<double, const char*> cases[] = {
        {612, "612.000"},      {21.984732, "21.985"}, {0.0005, "0.001"},    {3, "3.000"},
        {595.2, "595.200"},    {14400, "14400.000"}, {0.9995, "1.000"},    {0, "0.000"},
        {75.0004999, "75.000"}, {1860.0, "1860.000"}, {2.5, "2.500"},      {0.012, "0.012"}};
    for (const auto& [x, expected] : cases)
        EXPECT_EQ(pdfNumber(x), expected) << x;
}

TEST(WritePdf, PageSizeFollowsPixelsAndResolutionWithinTheLimits)
{
    struct Case {
        int32_t width, height;
        double dpiX, dpiY;
        const char* mediaBox;
    };
    // Size in points is pixels * 72 / dpi: 2480 at 300 gives 595.200. Resolutions 0, NaN and 9.9
    // fall back to 96 (100 px at 0 gives 75.000), while 10 is used. Sides scale together so the
    // longer fits 14400 (2480 * 72 / 10 = 17856, so 841.920 shrinks to 678.968) and the shorter
    // reaches 3 (10 x 2 at 96 is 7.5 x 1.5, doubled to 15 x 3); when both can't hold, as 65500 x
    // 1, each side is clamped alone.
    const Case cases[] = {
        {100, 100, 0, 0, "75.000 75.000"},
        {2480, 3508, 300, 300, "595.200 841.920"},
        {2480, 3508, 9.9, 300, "1860.000 841.920"},
        {2480, 3508, 10, 300, "14400.000 678.968"},
        {1, 1, 96, 96, "3.000 3.000"},
        {100, 1, 96, 96, "300.000 3.000"},
        {10, 2, 96, 96, "15.000 3.000"},
        {65500, 100, 96, 96, "14400.000 21.985"},
        {65500, 1, 96, 96, "14400.000 3.000"},
        {1, 65500, 96, 96, "3.000 14400.000"},
        {640, 480, std::nan(""), 72, "480.000 480.000"},
        {300, 300, 600, 600, "36.000 36.000"},
        {72, 720, 72, 72, "72.000 720.000"},
        {3, 3, 1e300, 1e300, "3.000 3.000"},
    };
    const std::vector<uint8_t> data{1, 2, 3};
    for (const Case& c : cases) {
        PdfImage image;
        image.width = c.width;
        image.height = c.height;
        image.filter = "/Filter /DCTDecode";
        image.data = &data;
        const std::string pdf = test::text(writePdf(image, c.dpiX, c.dpiY));
        const std::string box = between(pdf, "/MediaBox [0 0 ", "]");
        EXPECT_EQ(box, c.mediaBox) << c.width << " x " << c.height << " at " << c.dpiX << " x " << c.dpiY;
        const std::string space = box.substr(0, box.find(' '));
        // The content stream must scale the image by the same two numbers as the media box, so the
        // drawn picture fills the page.
        const std::string sides = space + " 0 0 " + box.substr(box.find(' ') + 1);
        EXPECT_NE(pdf.find("stream\nq " + sides + " 0 0 cm /Im0 Do Q\nendstream"), std::string::npos) << box;
    }
}

TEST(WritePdf, FixedLayoutOfAnOpaquePicture)
{
    const std::vector<uint8_t> data(50, 7);
    PdfImage image;
    image.width = 100;
    image.height = 100;
    image.filter = "/Filter /DCTDecode";
    image.data = &data;
    const std::vector<uint8_t> pdf = writePdf(image, 0, 0);
    const std::string file = test::text(pdf);

    // The header is 15 bytes, a version line and a comment line of four non-ASCII bytes, so object
    // 1 starts at 15. Object 1 takes 8 + 33 + 8 = 49 bytes, putting object 2 at 64; object 2 takes
    // 8 + 41 + 8 = 57, putting object 3 at 121.
    EXPECT_EQ(file.substr(0, 15), "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n");
    EXPECT_EQ(file.substr(file.size() - 7), "\n%%EOF\n");
    // Line ends are bare newlines throughout; no carriage return appears anywhere.
    EXPECT_EQ(file.find('\r'), std::string::npos);
    EXPECT_NE(file.find("xref\n0 6\n0000000000 65535 f \n0000000015 00000 n \n0000000064 00000 n \n"
                        "0000000121 00000 n \n"),
              std::string::npos);

    const auto objects = parsePdf(pdf);
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(objects.at(1).dictionary, "<< /Type /Catalog /Pages 2 0 R >>");
    EXPECT_EQ(objects.at(2).dictionary, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    EXPECT_EQ(objects.at(3).dictionary, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 75.000 75.000] /Resources "
                                        "<< /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>");
    EXPECT_EQ(objects.at(4).dictionary, "<< /Type /XObject /Subtype /Image /Width 100 /Height 100 /ColorSpace "
                                        "/DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length 50 >>");
    EXPECT_EQ(objects.at(4).stream, data);
    // The content stream q 75.000 0 0 75.000 0 0 cm /Im0 Do Q is 36 characters long.
    EXPECT_EQ(objects.at(5).dictionary, "<< /Length 36 >>");
    EXPECT_EQ(test::text(objects.at(5).stream), "q 75.000 0 0 75.000 0 0 cm /Im0 Do Q");
    EXPECT_FALSE(objects.at(1).hasStream);
    const size_t startxref = file.rfind("startxref\n");
    // startxref must point exactly at the table, not merely somewhere before it.
    EXPECT_EQ(std::stoul(file.substr(startxref + 10)), file.find("xref\n0 6"));
}

TEST(WritePdfFromJpeg, CarriesTheJpegUnchanged)
{
    // Not a real JPEG: the writer must not look inside it.
    std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0, 0, '\n', '\r', 'e', 'n', 'd', 's', 't', 'r', 0xFF, 0xD9};
    const std::vector<uint8_t> icc(200, 0x42);
    struct Case {
        int components;
        bool profile;
        size_t objectCount;
        const char* colourSpace;
    };
    // With one component the image stays /DeviceGray with five objects whether or not a profile is
    // given; RGB with a profile gains an ICC object, tested next.
    const Case cases[] = {{1, true, 5, "/DeviceGray"}, {1, false, 5, "/DeviceGray"}, {3, false, 5, "/DeviceRGB"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.components << " components, profile " << c.profile);
        // 33 x 17 pixels at 300 dpi gives 33 * 72 / 300 = 7.920 by 17 * 72 / 300 = 4.080 points.
        const std::vector<uint8_t> pdf =
            writePdfFromJpeg(jpeg, 33, 17, c.components, 300, 300, c.profile ? icc : std::vector<uint8_t>{});
        const auto objects = parsePdf(pdf);
        ASSERT_EQ(objects.size(), c.objectCount);
        EXPECT_EQ(objects.at(4).dictionary, std::string("<< /Type /XObject /Subtype /Image /Width 33 /Height 17 "
                                                        "/ColorSpace ") +
                                                c.colourSpace + " /BitsPerComponent 8 /Filter /DCTDecode /Length " +
                                                std::to_string(jpeg.size()) + " >>");
        // The stream must equal the input byte for byte, including its newline, carriage return
        // and endstr bytes.
        EXPECT_EQ(objects.at(4).stream, jpeg);
        EXPECT_EQ(between(test::text(pdf), "/MediaBox [0 0 ", "]"), "7.920 4.080");
    }
}

TEST(WritePdfFromJpeg, RgbJpegWithAProfileGetsAnIccStream)
{
    const std::vector<uint8_t> jpeg{0xFF, 0xD8, 1, 2, 3, 0xFF, 0xD9};
    std::vector<uint8_t> icc(3000);
    for (size_t i = 0; i < icc.size(); ++i)
        icc[i] = uint8_t(i * 7 / 3);
    // A resolution of 0 x 0 takes the default; the profile becomes object 6, referenced from the
    // image's colour space.
    const auto objects = parsePdf(writePdfFromJpeg(jpeg, 8, 8, 3, 0, 0, icc));
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_NE(objects.at(4).dictionary.find("/ColorSpace [/ICCBased 6 0 R] /BitsPerComponent 8 /Filter /DCTDecode "
                                            "/Length 7 >>"),
              std::string::npos);
    // The profile is deflated with three components and DeviceRGB as its alternate, and its
    // /Length must match the bytes the parser took.
    EXPECT_EQ(objects.at(6).dictionary, "<< /N 3 /Alternate /DeviceRGB /Filter /FlateDecode /Length " +
                                            std::to_string(objects.at(6).stream.size()) + " >>");
    // Inflating the stream must give back all 3000 profile bytes exactly.
    EXPECT_EQ(test::inflateAll(objects.at(6).stream), icc);
}

TEST(WritePdfFromPixels, ObjectsForEachMixOfTransparencyAndProfile)
{
    struct Case {
        bool transparent, profile;
        size_t objectCount;
        const char* colourSpace;
    };
    // Alpha adds a DeviceGray soft mask as object 6; a profile comes after it, as object 6 alone
    // or 7 with a mask, and is the last object in each case.
    const Case cases[] = {{false, false, 5, "/DeviceRGB"},
                          {false, true, 6, "[/ICCBased 6 0 R]"},
                          {true, false, 6, "/DeviceRGB"},
                          {true, true, 7, "[/ICCBased 7 0 R]"}};
    const std::vector<uint8_t> icc(500, 0x33);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "transparent " << c.transparent << ", profile " << c.profile);
        Picture picture = test::patterned(640, 480, c.transparent);
        if (c.profile)
            picture.icc = icc;
        const std::vector<uint8_t> pdf = writePdfFromPixels(picture);
        const std::string file = test::text(pdf);
        const auto objects = parsePdf(pdf);
        ASSERT_EQ(objects.size(), c.objectCount);
        // The table's size is one more than the object count, for the free entry 0.
        EXPECT_NE(file.find("xref\n0 " + std::to_string(c.objectCount + 1) + "\n"), std::string::npos);
        // Predictor 15 means each row carries its own PNG filter byte; Colors and Columns give the
        // row layout needed to undo it.
        EXPECT_EQ(objects.at(4).dictionary,
                  std::string("<< /Type /XObject /Subtype /Image /Width 640 /Height 480 /ColorSpace ") +
                      c.colourSpace +
                      " /BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 3 /Columns "
                      "640 >>" +
                      (c.transparent ? " /SMask 6 0 R" : "") + " /Length " +
                      std::to_string(objects.at(4).stream.size()) + " >>");
        if (c.transparent) {
            EXPECT_EQ(objects.at(6).dictionary,
                      "<< /Type /XObject /Subtype /Image /Width 640 /Height 480 /ColorSpace /DeviceGray "
                      "/BitsPerComponent 8 /Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 1 /Columns "
                      "640 >> /Length " +
                          std::to_string(objects.at(6).stream.size()) + " >>");
        }
        if (c.profile) {
            // The profile object's number equals the object count, as it is written last.
            EXPECT_EQ(test::inflateAll(objects.at(c.objectCount).stream), icc);
        }
    }
}

TEST(WritePdfFromPixels, StreamsDecodeToThePixelsAndAlpha)
{
    // Single-pixel rows and columns reach the filters' edges, where a pixel has no neighbour above
    // or to the left.
    const std::pair<uint32_t, uint32_t> sizes[] = {{1, 1}, {1, 9}, {9, 1}, {5, 3}, {33, 17}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(testing::Message() << width << " x " << height);
        Picture picture = test::patterned(width, height, true);
        // Resolution changes only the page size; the streams must still hold every pixel.
        picture.dpiX = 144;
        picture.dpiY = 72;
        const auto objects = parsePdf(writePdfFromPixels(picture));
        ASSERT_EQ(objects.size(), 6u);
        // Colour rows are width * 3 bytes at 3 bytes per pixel and mask rows width bytes at 1;
        // once unfiltered they must match the source's RGB and alpha planes.
        const std::vector<uint8_t> rgb = test::unfilterRows(test::inflateAll(objects.at(4).stream), width * 3, 3);
        EXPECT_EQ(rgb, test::channels(picture.pixels, false));
        const std::vector<uint8_t> alpha = test::unfilterRows(test::inflateAll(objects.at(6).stream), width, 1);
        EXPECT_EQ(alpha, test::channels(picture.pixels, true));
    }
}

} // namespace
} // namespace kestrove
