#pragma once
// A fresh folder under the user's temporary folder, removed with its contents at the end.
#include <cstdint>
#include <string>
#include <vector>

namespace kestrove::testing {

class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder's path without a trailing backslash.
    const std::wstring& path() const { return path_; }
    std::wstring file(const std::wstring& name) const { return path_ + L"\\" + name; }
    // Names of the files and folders inside, sorted.
    std::vector<std::wstring> names() const;

private:
    std::wstring path_;
};

void writeFile(const std::wstring& path, const std::vector<uint8_t>& bytes);
void writeFile(const std::wstring& path, const std::string& bytes);
std::vector<uint8_t> readFile(const std::wstring& path);
bool exists(const std::wstring& path);

} // namespace kestrove::testing
