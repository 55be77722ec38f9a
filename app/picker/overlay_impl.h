#pragma once
// The overlay's private side: the drop target OLE talks to, the window it lives in, and the
// desk through which the picker's state machine reaches that window.
#include <windows.h>
#include <ole2.h>
#include <shlobj.h>

#include <functional>
#include <memory>
#include <string>

#include "app/draw/gdiplus.h"
#include "app/picker/overlay.h"
#include "app/picker/picker_machine.h"
#include "core/com_ptr.h"

namespace kestrove {

// Private messages of the overlay window.
constexpr UINT msgOverlayCloseIfIdle = WM_APP + 1;   // hide when the state is still Idle
constexpr UINT msgOverlayLoadThumbnail = WM_APP + 2; // load the dragged file's shell thumbnail
constexpr UINT_PTR overlayTimerId = 1;
constexpr const wchar_t* overlayClassName = L"Kestrove.Overlay";

inline POINT toPoint(ScreenPoint p) { return {p.x, p.y}; }
inline ScreenPoint toScreenPoint(POINT p) { return {p.x, p.y}; }

// The shell's picture of a file (its thumbnail, else its icon) at about size x size pixels;
// null when the shell has none. May pump messages while the shell works.
HBITMAP shellThumbnail(const std::wstring& path, int size);

// A 32-bit DIB section as a top-down premultiplied GDI+ bitmap; null for any other bitmap.
std::unique_ptr<Gdiplus::Bitmap> thumbnailFromDib(HBITMAP bitmap);

// The picker's desk answered with Windows calls on the overlay window.
class OverlayDesk final : public PickerDesk {
public:
    explicit OverlayDesk(Overlay::Impl& impl) : impl(impl) {}

    uint64_t now() override;
    ScreenPoint cursor() override;
    bool windowVisible() override;
    bool primaryButtonDown() override;
    MonitorAreas monitorAt(ScreenPoint point) override;
    double scaleAt(ScreenPoint point) override;
    void presentProbe(const ScreenRect& rect) override;
    void showOnTop(const ScreenRect& rect) override;
    void keepOnTop() override;
    void startTimer() override;
    void stopTimerAndHide() override;
    void paintMenu() override;
    void postCloseIfIdle() override;
    void postLoadThumbnail() override;
    void freeThumbnail() override;
    void nudgeCursorTo(ScreenPoint point) override;
    std::vector<Target> targetsFor(Format source) override;
    void deliverDrop(const std::wstring& path, Target target, ScreenPoint dropPoint) override;
    void log(const std::wstring& line) override;

private:
    Overlay::Impl& impl;
};

// The program's one COM object. Not reference counted: the Overlay that owns it decides when
// it ends, so AddRef and Release only answer 1.
struct Overlay::Impl : IDropTarget {
    Impl(DropCallback onDrop, TargetsCallback targetsFor);
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    virtual ~Impl();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE DragEnter(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragOver(DWORD keys, POINTL point, DWORD* effect) override;
    HRESULT STDMETHODCALLTYPE DragLeave() override;
    HRESULT STDMETHODCALLTYPE Drop(IDataObject* data, DWORD keys, POINTL point, DWORD* effect) override;

    static LRESULT CALLBACK windowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void step(OverlayStep which) { machine.step(which); }
    void paintMenu();
    void loadThumbnail();

    HWND hwnd = nullptr;
    OverlayDesk desk{*this};
    PickerMachine machine{desk}; // state, times, layout, view: everything that moves
    DropCallback onDrop;
    TargetsCallback targetsFor;
    ComPtr<IDropTargetHelper> dropHelper; // null: drags over the overlay show no drag image
    bool helperEntered = false;           // the helper had DragEnter and not yet DragLeave or Drop
    std::unique_ptr<Gdiplus::Bitmap> thumbnail;
    // Where thumbnails come from; tests put a fetch of their own here.
    std::function<HBITMAP(const std::wstring& path, int size)> fetchThumbnail = shellThumbnail;
};

} // namespace kestrove
