#pragma once
// The program's own one-page PDF writer: the page is exactly covered by one image.
#include <cstdint>
#include <string>
#include <vector>

#include "codecs/picture.h"

namespace kestrove {

// What writePdf places on the page. The vectors belong to the caller.
struct PdfImage {
    int32_t width = 0;
    int32_t height = 0;
    int32_t components = 3;                          // 1 grey, 3 RGB
    std::string filter;                              // follows "/BitsPerComponent 8 " in the image dictionary
    const std::vector<uint8_t>* data = nullptr;      // the image stream, encoded as filter says; never null
    const std::vector<uint8_t>* softMask = nullptr;  // deflated, PNG-filtered alpha plane, or null
    const std::vector<uint8_t>* icc = nullptr;       // colour profile; null or empty for none
};

// x with exactly three decimals and a point, whatever the locale ("612.000").
std::string pdfNumber(double x);
std::vector<uint8_t> writePdf(const PdfImage& image, double dpiX, double dpiY);

std::vector<uint8_t> writePdfFromPixels(const Picture& picture);
// Carries a JPEG file unchanged as the page's image stream. The caller has checked that
// its frame is 8-bit Huffman (baseline, extended or progressive) with 1 or 3 components.
std::vector<uint8_t> writePdfFromJpeg(const std::vector<uint8_t>& jpeg, int width, int height, int components,
                                      double dpiX, double dpiY, const std::vector<uint8_t>& icc);

} // namespace kestrove
