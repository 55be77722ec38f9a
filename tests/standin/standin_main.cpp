// word-standin.exe /regserver | /unregserver | -Embedding
// Registered as "Word.Application" for tests; started by COM as a local server.
#include <objbase.h>
#include <windows.h>

#include <string>

#include "standin.h"

namespace standin {

// {6C2E9F43-1B7A-4E5D-9A0C-3D8B5F21E764}
const CLSID standinClass = {0x6c2e9f43, 0x1b7a, 0x4e5d, {0x9a, 0x0c, 0x3d, 0x8b, 0x5f, 0x21, 0xe7, 0x64}};

namespace {

// Posted to the main thread to withdraw the class object once an Application has been handed out,
// so the revoke runs on the thread that registered it.
constexpr UINT revokeMessage = WM_APP + 1;
// Set in serve before the class is registered, because CreateInstance and objectDestroyed post to
// this thread.
DWORD mainThread = 0;
// Counted by every DispatchObject. Reaching zero posts WM_QUIT.
LONG liveObjects = 0;
// Set by the first CreateInstance, so each process hands out at most one Application.
bool handedOut = false;

std::wstring classText()
{
    wchar_t text[64];
    // The braced text of the class id, used in registry key names.
    StringFromGUID2(standinClass, text, 64);
    return text;
}

// Each Application gets a process of its own, as a freshly started server would: the
// class is withdrawn once the first Application has been handed out.
class Factory : public IClassFactory {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IClassFactory)) {
            *object = static_cast<IClassFactory*>(this);
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // Reference counting does nothing, because the factory is a static that lives as long as the
    // process.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** object) override
    {
        *object = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        // A request that arrives while the revoke message is still queued is turned away with
        // CO_E_SERVER_STOPPING.
        if (handedOut) return CO_E_SERVER_STOPPING;
        handedOut = true;
        // Revoking is queued to the main thread's loop rather than done inside this call.
        PostThreadMessageW(mainThread, revokeMessage, 0, 0);
        record(L"Application created");
        IDispatch* application = createApplication();
        // QueryInterface adds the caller's reference and Release drops the creation reference. If
        // QueryInterface fails, the object is freed at once, and the live count falling to zero
        // ends the process.
        HRESULT hr = application->QueryInterface(iid, object);
        application->Release();
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

LSTATUS setDefault(const std::wstring& key, const std::wstring& value)
{
    // The size is in bytes and includes the terminating null.
    return RegSetKeyValueW(HKEY_CLASSES_ROOT, key.c_str(), nullptr, REG_SZ, value.c_str(),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

int registerServer()
{
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    const std::wstring clsid = classText();
    // The ProgID points to the class id, and the class id's key holds the quoted executable path
    // under LocalServer32, so spaces in the path survive. The first failed write stops the chain,
    // leaves the earlier keys in place and returns 1.
    bool ok = setDefault(L"Word.Application\\CLSID", clsid) == ERROR_SUCCESS &&
              setDefault(L"CLSID\\" + clsid, L"Word stand-in for tests") == ERROR_SUCCESS &&
              setDefault(L"CLSID\\" + clsid + L"\\LocalServer32", L"\"" + std::wstring(exe) + L"\"") == ERROR_SUCCESS &&
              setDefault(L"CLSID\\" + clsid + L"\\ProgID", L"Word.Application") == ERROR_SUCCESS;
    return ok ? 0 : 1;
}

int unregisterServer()
{
    // Failures to delete are ignored, and the result is 0 in every case.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Word.Application");
    RegDeleteTreeW(HKEY_CLASSES_ROOT, (L"CLSID\\" + classText()).c_str());
    return 0;
}

int serve()
{
    loadConfig();
    mainThread = GetCurrentThreadId();
    MSG message;
    PeekMessageW(&message, nullptr, WM_USER, WM_USER, PM_NOREMOVE); // the thread's queue exists from here
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) return 1;
    static Factory factory;
    DWORD cookie = 0;
    // REGCLS_MULTIPLEUSE keeps the class open to further requests until it is revoked. The factory
    // itself refuses every request after the first.
    if (FAILED(CoRegisterClassObject(standinClass, &factory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &cookie))) {
        CoUninitialize();
        return 1;
    }
    bool registered = true;
    // A server nobody talks to ends on its own.
    SetTimer(nullptr, 0, 300000, nullptr);
    // The 300000 ms timer breaks the loop even while objects are still alive. WM_QUIT from
    // objectDestroyed makes GetMessageW return 0.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // The flag makes the revoke happen once, and it keeps the cleanup after the loop from
        // revoking a second time.
        if (message.message == revokeMessage && registered) {
            CoRevokeClassObject(cookie);
            registered = false;
        } else if (message.message == WM_TIMER) {
            break;
        }
        DispatchMessageW(&message);
    }
    if (registered) CoRevokeClassObject(cookie);
    CoUninitialize();
    return 0;
}

} // namespace

void objectCreated() { InterlockedIncrement(&liveObjects); }

void objectDestroyed()
{
    if (InterlockedDecrement(&liveObjects) == 0) PostThreadMessageW(mainThread, WM_QUIT, 0, 0);
}

} // namespace standin

int wmain(int argc, wchar_t** argv)
{
    // Any other argument, or none at all, starts the server.
    const std::wstring option = argc > 1 ? argv[1] : L"";
    if (option == L"/regserver") return standin::registerServer();
    if (option == L"/unregserver") return standin::unregisterServer();
    return standin::serve();
}
