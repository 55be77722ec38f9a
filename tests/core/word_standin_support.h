#pragma once
// Test helpers around the Word stand-in: registering it, configuring it, reading what it
// was asked, and running the developer tool.
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace kestrove::testing {

// A build path ("/work/build/x.exe") as Wine sees it ("Z:\work\build\x.exe").
std::wstring windowsPath(const char* unixPath);

// Registers the stand-in as "Word.Application" with a fresh configuration whose record
// goes to a file of its own; unregisters it at the end.
class WordStandin {
public:
    WordStandin();
    ~WordStandin();
    WordStandin(const WordStandin&) = delete;
    WordStandin& operator=(const WordStandin&) = delete;

    void set(const wchar_t* name, uint32_t value);
    void set(const wchar_t* name, const std::wstring& value);
    // The recorded calls without the process ids, the working folder written as "<work>".
    std::vector<std::wstring> calls() const;
    // The process id of each recorded line, in order.
    std::vector<std::wstring> processes() const;
    bool started() const { return exists(log_); }

private:
    TempFolder folder_;
    std::wstring log_;
};

void unregisterWordStandin();

struct ToolRun {
    uint32_t exitCode = 0;
    std::string output;
};
// Runs kestrove-convert.exe SOURCE FORMAT and collects what it prints.
ToolRun runConvertTool(const std::wstring& source, const std::wstring& format);

// The working folders that conversions leave in the temporary folder.
std::vector<std::wstring> workingFolders();

} // namespace kestrove::testing
