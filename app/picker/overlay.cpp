// The picker overlay's public side: made once at start-up, kept for the life of the process.
#include "app/draw/picker_cache.h"
#include "app/picker/overlay_impl.h"

#include "core/log.h"

namespace kestrove {

Overlay::Impl::Impl(DropCallback onDrop, TargetsCallback targetsFor)
    : onDrop(std::move(onDrop)), targetsFor(std::move(targetsFor))
{
}

Overlay::Impl::~Impl() = default;

bool Overlay::create(HINSTANCE instance, DropCallback onDrop, TargetsCallback targetsFor)
{
    impl = new Impl(std::move(onDrop), std::move(targetsFor));

    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = &Impl::windowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = overlayClassName;
    // A class left from an earlier create is just as good: CreateWindowExW decides.
    RegisterClassW(&windowClass);

    // Layered, topmost and never activated: the drag source keeps the focus and the drag.
    impl->hwnd = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST,
                                 overlayClassName, L"Kestrove menu", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr,
                                 instance, impl);
    if (!impl->hwnd) return false;

    if (FAILED(CoCreateInstance(CLSID_DragDropHelper, nullptr, CLSCTX_INPROC_SERVER, IID_IDropTargetHelper,
                                impl->dropHelper.putVoid())))
        impl->dropHelper.reset();

    const HRESULT registered = RegisterDragDrop(impl->hwnd, impl);
    if (FAILED(registered)) {
        logLine(L"RegisterDragDrop failed 0x%08lX", static_cast<unsigned long>(registered));
        return false;
    }
    return true;
}

void Overlay::destroy()
{
    if (!impl) return;
    if (impl->hwnd) {
        RevokeDragDrop(impl->hwnd);
        DestroyWindow(impl->hwnd); // also ends its timer
        impl->hwnd = nullptr;
    }
    impl->dropHelper.reset();
    delete impl;
    impl = nullptr;
    releasePickerCaches();
}

void Overlay::onShiftTap() { impl->machine.shiftTap(); }

void Overlay::cancel() { impl->machine.cancel(); }

bool Overlay::isActive() const { return impl && impl->machine.isActive(); }

} // namespace kestrove
