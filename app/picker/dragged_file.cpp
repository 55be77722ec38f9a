// What a drag carries and whether the button that drives it is still down.
#include <windows.h>
#include <shellapi.h>

#include "app/picker/overlay.h"
#include "core/formats.h"
#include "core/paths.h"

namespace kestrove {

bool primaryButtonDown()
{
    // With swapped buttons the primary one is the right.
    return GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) < 0;
}

namespace {

// The one file of a locked drop list, or "" when it isn't exactly one existing file of a known kind.
std::wstring supportedSingleFile(HDROP drop)
{
    if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) != 1) return {};
    const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
    std::wstring name(length + 1, L'\0');
    name.resize(DragQueryFileW(drop, 0, name.data(), length + 1));
    if (formatFromExtension(extensionOf(name)) == Format::none) return {};
    // Explorer may hand over a path beyond MAX_PATH; the test needs the long form, the
    // result keeps the one Explorer gave.
    const DWORD attributes = GetFileAttributesW(longPath(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) return {};
    return name;
}

} // namespace

std::wstring singleFilePath(IDataObject* data)
{
    if (!data) return {};
    FORMATETC format{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (FAILED(data->GetData(&format, &medium))) return {};
    std::wstring result;
    if (medium.tymed == TYMED_HGLOBAL && medium.hGlobal) {
        if (GlobalLock(medium.hGlobal)) {
            result = supportedSingleFile(static_cast<HDROP>(medium.hGlobal));
            GlobalUnlock(medium.hGlobal);
        }
    }
    ReleaseStgMedium(&medium);
    return result;
}

} // namespace kestrove
