/*
 * Produces the output for a save request. writeConverted maps a save-format code to an extension
 * and refuses codes it doesn't know. It then writes one of three things, in this order of
 * preference: an empty file when the configuration asks for one, a real conversion through the
 * configured converter script, or a small imitation file. The real conversion maps each Windows
 * path to a Unix path, starts the script under /bin/sh, and polls for a marker file that the
 * script leaves when it is done. Every failure surfaces as a Refusal that carries the message for
 * the caller.
 */
#include "standin_output.h"

#include <windows.h>

#include <string>

#include "standin.h"

namespace standin {
namespace {

// Word's save-format codes and the extension of each.
const wchar_t* extensionFor(int32_t code)
{
    // Any code not listed gives nullptr, which writeConverted turns into a refusal that names the
    // code.
    switch (code) {
    case 17: return L"pdf";
    case 16: return L"docx";
    case 0: return L"doc";
    case 6: return L"rtf";
    case 23: return L"odt";
    case 7: return L"txt";
    case 10: return L"html";
    default: return nullptr;
    }
}

void writeBytes(const std::wstring& path, const std::string& bytes)
{
    // CREATE_ALWAYS creates the file or truncates an existing one, so even an empty write leaves a
    // zero-length file.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw Refusal{L"The file couldn't be saved."};
    DWORD written = 0;
    // WriteFile is skipped when there are no bytes, so empty content counts as success. The handle
    // is closed before any throw.
    BOOL ok = bytes.empty() || WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok) throw Refusal{L"The file couldn't be saved."};
}

std::string narrow(const std::wstring& text)
{
    std::string out;
    // Keeps ASCII characters and turns every other character into '?', so the text stays one byte
    // per character.
    for (wchar_t c : text) out += c < 128 ? static_cast<char>(c) : '?';
    return out;
}

// A small file whose first bytes show its kind, naming the source it came from.
std::string imitation(const std::wstring& extension, const std::wstring& source)
{
    const std::string line = "Converted by the Word stand-in from " + narrow(source) + "\n";
    if (extension == L"pdf") return "%PDF-1.4\n% " + line + "%%EOF\n";
    if (extension == L"docx" || extension == L"odt") return std::string("PK\x03\x04", 4) + line;
    if (extension == L"doc") return std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + line;
    if (extension == L"rtf") return "{\\rtf1\\ansi " + line + "}";
    if (extension == L"html") return "<html><body>" + line + "</body></html>\n";
    // txt, and any extension not matched above, gets only the line, with nothing before or after
    // it.
    return line;
}

// Wine maps Windows paths to Unix paths; on Windows there is no such function.
std::string unixPath(const std::wstring& path)
{
    using ToUnix = char*(CDECL*)(const wchar_t*);
    auto toUnix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!toUnix) throw Refusal{L"The stand-in's converter needs Wine."};
    char* converted = toUnix(path.c_str());
    if (!converted) throw Refusal{L"The stand-in's converter can't reach " + path + L"."};
    std::string result = converted;
    // The buffer comes from the process heap and belongs to the caller, so it is freed here once
    // it has been copied.
    HeapFree(GetProcessHeap(), 0, converted);
    return result;
}

std::wstring wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// Runs the converter script as a Unix process. Wine doesn't wait for Unix processes, so
// the script leaves a marker file when it is done, and the stand-in waits for that.
void convertForReal(const std::wstring& source, const std::wstring& output, const std::wstring& extension)
{
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    // The process id and the tick count keep markers from separate runs apart, so a leftover
    // marker can't end this wait early.
    const std::wstring marker = std::wstring(temp) + L"word-standin-" + std::to_wstring(GetCurrentProcessId()) +
                                L"-" + std::to_wstring(GetTickCount64()) + L".done";
    // Creates or empties the output before its path is mapped and the script starts, so nothing
    // from an earlier run remains in it.
    writeBytes(output, "");
    std::wstring command = L"/bin/sh \"" + config().converter + L"\" \"" + wide(unixPath(source)) + L"\" \"" +
                           wide(unixPath(output)) + L"\" " + extension + L" \"" + wide(unixPath(marker)) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        throw Refusal{L"The stand-in's converter couldn't be started."};
    // Both handles are closed at once because completion is judged only by the marker.
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    for (int waited = 0; GetFileAttributesW(marker.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 100) {
        // Polls every 100 ms and gives up once waited passes 300000, which is after 3001 sleeps,
        // about five minutes.
        if (waited > 300000) throw Refusal{L"The stand-in's converter didn't finish."};
        Sleep(100);
    }
    DeleteFileW(marker.c_str());
}

} // namespace

void writeConverted(const std::wstring& source, const std::wstring& output, int32_t formatCode)
{
    const wchar_t* extension = extensionFor(formatCode);
    if (!extension) throw Refusal{L"This file format isn't supported: " + std::to_wstring(formatCode) + L"."};
    // The format check comes first, so even the empty-output setting refuses an unknown code.
    // Empty output also wins over a configured converter.
    if (config().emptyOutput) {
        writeBytes(output, "");
        return;
    }
    if (!config().converter.empty()) {
        convertForReal(source, output, extension);
        return;
    }
    writeBytes(output, imitation(extension, source));
}

} // namespace standin
