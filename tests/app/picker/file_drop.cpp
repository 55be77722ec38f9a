/*
 * An in-memory IDataObject that offers one format, a CF_HDROP file list in an HGLOBAL.
 * QueryGetData decides whether that format is on offer, and GetData reuses that check. Each
 * successful GetData builds a new DROPFILES block and counts it in `mediaHandedOut`, so a test can
 * tell whether a drop target actually read the file list. Release never deletes the object, so it
 * can live on the test's stack.
 */
#include "file_drop.h"

#include <shlobj.h>

#include <cstring>

namespace kestrove::testing {

FileDrop::FileDrop(std::vector<std::wstring> paths, bool withHdrop) : paths(std::move(paths)), withHdrop(withHdrop) {}

HRESULT STDMETHODCALLTYPE FileDrop::QueryInterface(REFIID riid, void** out)
{
    // A null out-pointer is refused before anything is written.
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
        *out = static_cast<IDataObject*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

HRESULT STDMETHODCALLTYPE FileDrop::QueryGetData(FORMATETC* format)
{
    // Needs `withHdrop`, the CF_HDROP clipboard format and an HGLOBAL among the accepted storage
    // types; any other request gets DV_E_FORMATETC.
    return withHdrop && format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) ? S_OK : DV_E_FORMATETC;
}

HRESULT STDMETHODCALLTYPE FileDrop::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out)
{
    out->ptd = nullptr;
    // Reports that the format needs no canonical form and clears the device pointer so the caller
    // doesn't read a stale value.
    return DATA_S_SAMEFORMATETC;
}

HRESULT STDMETHODCALLTYPE FileDrop::GetData(FORMATETC* format, STGMEDIUM* medium)
{
    if (QueryGetData(format) != S_OK) return DV_E_FORMATETC;
    // DROPFILES, then the wide paths, each ending in a zero, and one more zero at the end.
    size_t characters = 1;
    for (const std::wstring& path : paths) characters += path.size() + 1;
    // For the single path L"C:\\a.png" (8 characters), `characters` is 1 + 9 = 10, giving
    // sizeof(DROPFILES) + 20 bytes.
    const size_t bytes = sizeof(DROPFILES) + characters * sizeof(wchar_t);
    // GMEM_ZEROINIT supplies the final list terminator and zeroes the DROPFILES fields that aren't
    // set below.
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    if (!global) return E_OUTOFMEMORY;
    auto* header = static_cast<DROPFILES*>(GlobalLock(global));
    // The file list starts directly after the header, and `fWide` marks the paths as UTF-16.
    header->pFiles = sizeof(DROPFILES);
    header->fWide = TRUE;
    auto* text = reinterpret_cast<wchar_t*>(header + 1);
    for (const std::wstring& path : paths) {
        // Copies each path's own terminating zero along with its characters.
        std::memcpy(text, path.c_str(), (path.size() + 1) * sizeof(wchar_t));
        text += path.size() + 1;
    }
    GlobalUnlock(global);
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = global;
    // With no release object, ReleaseStgMedium frees the HGLOBAL, so the receiver owns each block
    // it is given.
    medium->pUnkForRelease = nullptr;
    ++mediaHandedOut;
    return S_OK;
}

} // namespace kestrove::testing
