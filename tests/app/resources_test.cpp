// What kestrove.exe carries besides its code: the icon, the artwork, the manifest and the
// version block, read from the built program as a data file.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Loads the built program as a resource-only data file, so its resources can be read without
// running any of its code.
class ProgramResources : public ::testing::Test {
protected:
    void SetUp() override
    {
        module = LoadLibraryExW(KESTROVE_EXE_W, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        // On failure the last error code is printed with the assertion.
        ASSERT_TRUE(module) << GetLastError();
    }
    void TearDown() override
    {
        if (module) FreeLibrary(module);
    }

    // Returns a resource's raw bytes by numeric id and type, or an empty vector when it is missing
    // or cannot be locked.
    std::vector<uint8_t> resource(int id, const wchar_t* type)
    {
        HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), type);
        if (!found) return {};
        const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
        return bytes ? std::vector<uint8_t>(bytes, bytes + SizeofResource(module, found)) : std::vector<uint8_t>{};
    }

    HMODULE module = nullptr;
};

// PNG stores its integers most significant byte first, so a width at offset 16 is assembled byte
// by byte.
uint32_t bigEndian32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

#pragma pack(push, 2)
// Packed to 2, each entry is 14 bytes, the layout of an icon group's directory entry after its
// 6-byte header; ten entries make the group 6 + 140 = 146 bytes.
struct IconDirectoryEntry {
    BYTE width, height, colours, reserved;
    WORD planes, bitCount;
    DWORD bytes;
    WORD id;
};
#pragma pack(pop)

TEST_F(ProgramResources, IconGroupHoldsTenSizesOf32Bits)
{
    const std::vector<uint8_t> group = resource(101, RT_GROUP_ICON);
    ASSERT_GE(group.size(), 6u);
    // The entry count sits at offset 4, after the header's reserved and type fields.
    const WORD count = *reinterpret_cast<const WORD*>(group.data() + 4);
    ASSERT_EQ(count, 10);
    ASSERT_EQ(group.size(), 6u + count * sizeof(IconDirectoryEntry));
    std::vector<int> sizes;
    for (WORD i = 0; i < count; ++i) {
        const auto* entry = reinterpret_cast<const IconDirectoryEntry*>(group.data() + 6) + i;
        EXPECT_EQ(entry->width, entry->height);
        EXPECT_EQ(entry->bitCount, 32);
        // A width byte of 0 stands for 256, the one size a byte cannot hold.
        sizes.push_back(entry->width == 0 ? 256 : entry->width);
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 20, 24, 32, 40, 48, 64, 96, 128, 256}));

    // Windows picks each size from the group as the tray and the title bar ask for it.
    for (int size : sizes) {
        // For each requested size the loaded icon is expected to have a colour bitmap of exactly
        // that width and 32 bits per pixel.
        HICON icon = static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(101), IMAGE_ICON, size, size, 0));
        ASSERT_TRUE(icon) << size;
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP colour{};
        GetObjectW(info.hbmColor, sizeof(colour), &colour);
        EXPECT_EQ(colour.bmWidth, size);
        EXPECT_EQ(colour.bmBitsPixel, 32) << size;
        // GetIconInfo hands back new colour and mask bitmaps, which the caller must delete.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST_F(ProgramResources, ArtworkIsEightBitRgbaPng)
{
    struct Case {
        int id;
        uint32_t width, height;
    };
    for (const Case& c : {Case{201, 512, 512}, Case{202, 1400, 274}}) {
        const std::vector<uint8_t> png = resource(c.id, RT_RCDATA);
        // 33 bytes cover the 8-byte signature plus the IHDR chunk's length, type, 13-byte body and
        // CRC, so every offset read below is inside.
        ASSERT_GT(png.size(), 33u) << c.id;
        // Only bytes 1 to 3 of the signature are letters, so just those are compared as text.
        EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG") << c.id;
        EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR") << c.id;
        EXPECT_EQ(bigEndian32(png, 16), c.width) << c.id;
        EXPECT_EQ(bigEndian32(png, 20), c.height) << c.id;
        EXPECT_EQ(png[24], 8) << c.id; // bits per channel
        EXPECT_EQ(png[25], 6) << c.id; // colour type: RGB with alpha
    }
}

TEST_F(ProgramResources, ManifestAsksForNoElevationPerMonitorDpiAndLongPaths)
{
    const std::vector<uint8_t> bytes = resource(1, RT_MANIFEST);
    const std::string manifest(bytes.begin(), bytes.end());
    // Each string is searched for as a substring, so attribute order and spacing elsewhere in the
    // manifest do not matter.
    for (const char* expected : {
             R"(name="Kestrove" version="1.0.2.0" processorArchitecture="amd64")",
             R"(<requestedExecutionLevel level="asInvoker" uiAccess="false"/>)",
             R"(<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>)",
             ">PerMonitorV2</dpiAwareness>",
             ">true/pm</dpiAware>",
             ">true</longPathAware>",
         })
        EXPECT_NE(manifest.find(expected), std::string::npos) << expected;
}

TEST_F(ProgramResources, VersionBlockNamesProductMakerAndVersion)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(KESTROVE_EXE_W, &ignored);
    ASSERT_GT(size, 0u);
    std::vector<uint8_t> block(size);
    ASSERT_TRUE(GetFileVersionInfoW(KESTROVE_EXE_W, 0, size, block.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root path returns the fixed binary version block.
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    // Each DWORD holds two 16-bit parts, high word first, so 0x00010000 and then 0x00020000 read
    // as 1.0.2.0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x00020000u);
    EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwProductVersionLS, 0x00020000u);

    auto text = [&](const wchar_t* name) {
        wchar_t* value = nullptr;
        UINT chars = 0;
        // 040904B0 selects the string table for US English in the UTF-16 code page.
        const std::wstring path = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        // A missing entry yields an empty string, so the failed comparison shows a readable value.
        if (!VerQueryValueW(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &chars)) return std::wstring();
        return std::wstring(value);
    };
    EXPECT_EQ(text(L"ProductName"), L"Kestrove");
    EXPECT_EQ(text(L"CompanyName"), L"Ruvi");
    EXPECT_EQ(text(L"FileVersion"), L"1.0.2");
    EXPECT_EQ(text(L"ProductVersion"), L"1.0.2");
}

} // namespace
