// kestrove-convert.exe SOURCE FORMAT [--smaller-jpg] [--resize PERCENT]
// Prints the whole ConversionResult as one JSON object; exit code 0 when ok, 1 otherwise.
#include <objbase.h>
#include <windows.h>

#include <cstdio>
#include <string>

#include "core/convert_file.h"
#include "core/formats.h"
#include "core/utf8.h"

using namespace kestrove;

namespace {

std::string jsonString(const std::wstring& text)
{
    std::string out = "\"";
    // Escapes the UTF-8 bytes, so characters beyond ASCII pass through as their multi-byte
    // sequences, which JSON accepts.
    for (char c : toUtf8(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escaped;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string toJson(const ConversionResult& r)
{
    // The fields always appear in this order, with sizes as bare numbers and all text passed
    // through jsonString.
    return std::string("{\"ok\":") + (r.ok ? "true" : "false") +
           ",\"sourcePath\":" + jsonString(r.sourcePath) + ",\"savedPath\":" + jsonString(r.savedPath) +
           ",\"error\":" + jsonString(r.error) + ",\"notes\":" + jsonString(r.notes) +
           ",\"originalSize\":" + std::to_string(r.originalSize) +
           ",\"newSize\":" + std::to_string(r.newSize) + "}\n";
}

bool formatFromToken(const std::wstring& token, Format& format)
{
    // Tries each value from 1 to Format::wma, so a token matches only a format in that range. With
    // no match, format is left unchanged.
    for (int value = 1; value <= static_cast<int>(Format::wma); ++value) {
        if (formatToken(static_cast<Format>(value)) == token) {
            format = static_cast<Format>(value);
            return true;
        }
    }
    return false;
}

int usage()
{
    std::fputs("usage: kestrove-convert SOURCE FORMAT [--smaller-jpg] [--resize PERCENT]\n"
               "FORMAT is a settings token: png, jpg, webp, avif, tiff, bmp, ico, gif, pdf, docx, ...\n",
               stderr);
    return 2;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 3) return usage();
    Target target;
    // An unknown format token ends with the usage text and exit code 2.
    if (!formatFromToken(argv[2], target.format)) return usage();
    for (int i = 3; i < argc; ++i) {
        std::wstring option = argv[i];
        if (option == L"--smaller-jpg") {
            target.smallerJpg = true;
        } else if (option == L"--resize" && i + 1 < argc) {
            target.resizePercent = static_cast<int32_t>(std::wcstol(argv[++i], nullptr, 10));
        } else {
            return usage();
        }
    }

    // As a conversion job does: Word automation wants a single-threaded apartment.
    const std::wstring source = argv[1];
    bool document = isDocument(formatFromExtension(extensionOf(source)));
    // The apartment follows the source's extension. CoUninitialize runs only when initialization
    // succeeded, which keeps the two calls paired.
    HRESULT com = CoInitializeEx(nullptr, document ? COINIT_APARTMENTTHREADED : COINIT_MULTITHREADED);
    ConversionResult result = convertFile(source, target);
    if (SUCCEEDED(com)) CoUninitialize();

    std::string json = toJson(result);
    std::fwrite(json.data(), 1, json.size(), stdout);
    std::fflush(stdout);
    // Usage errors return 2, so 1 always means a conversion that ran and failed.
    return result.ok ? 0 : 1;
}
