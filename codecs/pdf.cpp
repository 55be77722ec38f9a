// One-page PDF 1.7: catalog, page tree, page, image, contents, then the optional soft
// mask and colour profile, a cross-reference table and the trailer. Every line ends
// in a single LF, so each object's offset follows from the lengths of its texts.
#include "codecs/pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "codecs/byte_cursor.h"
#include "codecs/deflate.h"
#include "codecs/writer_input.h"

namespace kestrove {
namespace {

// Readers refuse pages outside 3 to 14,400 points a side.
constexpr double minPageSide = 3;
constexpr double maxPageSide = 14400;

struct PageSize {
    double width;
    double height;
};

// The page in points at the picture's resolution, brought within the page-side limits.
PageSize pageSize(int32_t width, int32_t height, double dpiX, double dpiY)
{
    // Below 10 dpi (or no figure at all) a resolution is not believable: 96 is assumed.
    const double resX = dpiX >= 10 ? dpiX : 96;
    const double resY = dpiY >= 10 ? dpiY : 96;
    double w = width * 72.0 / resX;
    double h = height * 72.0 / resY;

    const double larger = w >= h ? w : h;
    if (larger > maxPageSide) {
        const double f = maxPageSide / larger;
        w *= f;
        h *= f;
    }
    const bool widthSmaller = w <= h;
    const double smaller = widthSmaller ? w : h;
    if (smaller < minPageSide) {
        const double other = widthSmaller ? h : w;
        if (other * minPageSide / smaller <= maxPageSide) {
            const double f = minPageSide / smaller;
            w *= f;
            h *= f;
        } else {
            // A very long, thin picture: keeping its aspect would break a limit.
            (widthSmaller ? w : h) = minPageSide;
        }
        w = std::max(w, minPageSide);
        h = std::max(h, minPageSide);
    }
    return {w, h};
}

std::string decimal(uint64_t value)
{
    return std::to_string(value);
}

struct PdfObject {
    std::string dictionary;
    const uint8_t* stream = nullptr; // null: the object has no stream
    size_t streamSize = 0;
};

size_t objectLength(size_t number, const PdfObject& object)
{
    size_t length = decimal(number).size() + 7 + object.dictionary.size() + 1; // "N 0 obj\n", "<<...>>\n"
    if (object.stream)
        length += 7 + object.streamSize + 1 + 10; // "stream\n", bytes, "\n", "endstream\n"
    return length + 7;                            // "endobj\n"
}

// Writes one numbered object and records where it starts.
void addPdfObject(ByteCursor& cursor, std::vector<uint64_t>& offsets, const PdfObject& object)
{
    offsets.push_back(cursor.position());
    cursor.text(decimal(offsets.size()));
    cursor.text(" 0 obj\n");
    cursor.text(object.dictionary);
    cursor.text("\n");
    if (object.stream) {
        cursor.text("stream\n");
        cursor.bytes(object.stream, object.streamSize);
        cursor.text("\nendstream\n");
    }
    cursor.text("endobj\n");
}

std::string crossReferenceAndTrailer(const std::vector<uint64_t>& offsets, uint64_t xrefOffset)
{
    std::string tail = "xref\n0 " + decimal(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (uint64_t offset : offsets) {
        char entry[32];
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(offset));
        tail += entry;
    }
    tail += "trailer\n<< /Size " + decimal(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            decimal(xrefOffset) + "\n%%EOF\n";
    return tail;
}

constexpr char header[] = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
constexpr size_t headerLength = sizeof header - 1;

} // namespace

std::string pdfNumber(double x)
{
    const long long m = std::llround(x * 1000);
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", m / 1000, m % 1000);
    return text;
}

std::vector<uint8_t> writePdf(const PdfImage& image, double dpiX, double dpiY)
{
    if (!image.data)
        throw std::invalid_argument("a PDF image needs its stream");
    const PageSize page = pageSize(image.width, image.height, dpiX, dpiY);
    const std::string pw = pdfNumber(page.width);
    const std::string ph = pdfNumber(page.height);
    const std::string w = decimal(uint32_t(image.width));
    const std::string h = decimal(uint32_t(image.height));

    // A profile describes RGB data only; on a grey image it is left out.
    const bool withProfile = image.components == 3 && image.icc && !image.icc->empty();
    std::vector<uint8_t> compressedProfile;
    if (withProfile)
        compressedProfile = zlibCompress(*image.icc);
    const char* profileNumber = image.softMask ? "7" : "6";
    const std::string colourSpace = image.components == 1 ? "/DeviceGray"
                                    : withProfile         ? std::string("[/ICCBased ") + profileNumber + " 0 R]"
                                                          : "/DeviceRGB";
    const std::string content = "q " + pw + " 0 0 " + ph + " 0 0 cm /Im0 Do Q";

    std::vector<PdfObject> objects;
    objects.push_back({"<< /Type /Catalog /Pages 2 0 R >>"});
    objects.push_back({"<< /Type /Pages /Kids [3 0 R] /Count 1 >>"});
    objects.push_back({"<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + pw + " " + ph +
                       "] /Resources << /XObject << /Im0 4 0 R >> >> /Contents 5 0 R >>"});
    objects.push_back({"<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + h + " /ColorSpace " +
                           colourSpace + " /BitsPerComponent 8 " + image.filter +
                           (image.softMask ? " /SMask 6 0 R" : "") + " /Length " + decimal(image.data->size()) +
                           " >>",
                       image.data->data(), image.data->size()});
    objects.push_back({"<< /Length " + decimal(content.size()) + " >>",
                       reinterpret_cast<const uint8_t*>(content.data()), content.size()});
    if (image.softMask)
        objects.push_back({"<< /Type /XObject /Subtype /Image /Width " + w + " /Height " + h +
                               " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode"
                               " /DecodeParms << /Predictor 15 /Colors 1 /Columns " +
                               w + " >> /Length " + decimal(image.softMask->size()) + " >>",
                           image.softMask->data(), image.softMask->size()});
    if (withProfile)
        objects.push_back({"<< /N 3 /Alternate /DeviceRGB /Filter /FlateDecode /Length " +
                               decimal(compressedProfile.size()) + " >>",
                           compressedProfile.data(), compressedProfile.size()});

    // The table's length depends only on the number of objects and the digits of its
    // own offset, so the whole file's length is known before anything is written.
    uint64_t xrefOffset = headerLength;
    for (size_t i = 0; i < objects.size(); ++i)
        xrefOffset += objectLength(i + 1, objects[i]);
    const size_t tailLength =
        crossReferenceAndTrailer(std::vector<uint64_t>(objects.size()), xrefOffset).size();

    std::vector<uint8_t> out(xrefOffset + tailLength);
    ByteCursor cursor(out);
    cursor.text({header, headerLength});
    std::vector<uint64_t> offsets;
    offsets.reserve(objects.size());
    for (const PdfObject& object : objects)
        addPdfObject(cursor, offsets, object);
    if (cursor.position() != xrefOffset)
        throw std::logic_error("PDF objects are not where the table expects them");
    cursor.text(crossReferenceAndTrailer(offsets, xrefOffset));
    cursor.finish();
    return out;
}

std::vector<uint8_t> writePdfFromPixels(const Picture& picture)
{
    requirePixelBytes(picture);
    const std::vector<uint8_t> rows = deflateFilteredRows(picture, 3);
    std::vector<uint8_t> mask;
    const bool transparent = hasTransparency(picture);
    if (transparent)
        mask = deflateFilteredRows(picture, 1);

    PdfImage image;
    image.width = int32_t(picture.width);
    image.height = int32_t(picture.height);
    image.components = 3;
    image.filter = "/Filter /FlateDecode /DecodeParms << /Predictor 15 /Colors 3 /Columns " +
                   decimal(picture.width) + " >>";
    image.data = &rows;
    image.softMask = transparent ? &mask : nullptr;
    image.icc = &picture.icc;
    return writePdf(image, picture.dpiX, picture.dpiY);
}

std::vector<uint8_t> writePdfFromJpeg(const std::vector<uint8_t>& jpeg, int width, int height, int components,
                                      double dpiX, double dpiY, const std::vector<uint8_t>& icc)
{
    PdfImage image;
    image.width = width;
    image.height = height;
    image.components = components;
    image.filter = "/Filter /DCTDecode";
    image.data = &jpeg;
    image.icc = &icc;
    return writePdf(image, dpiX, dpiY);
}

} // namespace kestrove
