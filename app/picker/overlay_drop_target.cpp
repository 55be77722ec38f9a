// The overlay as OLE's drop target. Every call answers S_OK; refusal is DROPEFFECT_NONE.
#include "app/picker/overlay_impl.h"

namespace kestrove {

namespace {

// Nothing may unwind into OLE's drag loop: a failure inside (out of memory in a log line or
// a repaint) refuses the drop instead.
template <class Body>
HRESULT refuseOnFailure(DWORD* effect, Body&& body) noexcept
{
    try {
        body();
    } catch (...) {
        if (effect) *effect = DROPEFFECT_NONE;
    }
    return S_OK;
}

} // namespace

HRESULT STDMETHODCALLTYPE Overlay::Impl::QueryInterface(REFIID riid, void** out)
{
    if (!out) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDropTarget)) {
        *out = static_cast<IDropTarget*>(this);
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE Overlay::Impl::AddRef() { return 1; }

ULONG STDMETHODCALLTYPE Overlay::Impl::Release() { return 1; }

HRESULT STDMETHODCALLTYPE Overlay::Impl::DragEnter(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    return refuseOnFailure(effect, [&] {
        const DWORD allowed = *effect;
        *effect = DROPEFFECT_NONE;
        // A drag that finds the window while nothing is expected is not ours to read.
        if (machine.state == OverlayState::Idle) return;
        POINT at{point.x, point.y};
        const DragEnterAnswer answer = machine.dragEnter(singleFilePath(data), allowed, toScreenPoint(at));
        if (!answer.supported) return;
        *effect = answer.effect;
        if (dropHelper) {
            dropHelper->DragEnter(hwnd, data, &at, *effect);
            helperEntered = true;
        }
    });
}

HRESULT STDMETHODCALLTYPE Overlay::Impl::DragOver(DWORD, POINTL point, DWORD* effect)
{
    return refuseOnFailure(effect, [&] {
        POINT at{point.x, point.y};
        *effect = machine.dragOver(toScreenPoint(at), *effect);
        if (dropHelper && helperEntered) dropHelper->DragOver(&at, *effect);
    });
}

HRESULT STDMETHODCALLTYPE Overlay::Impl::DragLeave()
{
    return refuseOnFailure(nullptr, [&] {
        if (dropHelper && helperEntered) dropHelper->DragLeave();
        helperEntered = false;
        machine.dragLeave();
    });
}

HRESULT STDMETHODCALLTYPE Overlay::Impl::Drop(IDataObject* data, DWORD, POINTL point, DWORD* effect)
{
    const HRESULT result = refuseOnFailure(effect, [&] {
        const DWORD allowed = *effect;
        // From here until the helper has returned, timer ticks and Shift taps change nothing.
        machine.dropInProgress = true;
        POINT at{point.x, point.y};
        const std::wstring path = singleFilePath(data); // read afresh: the data may have changed
        const DropChoice choice = machine.chooseDrop(toScreenPoint(at), allowed, path);
        *effect = choice.effect;
        if (dropHelper && helperEntered) dropHelper->Drop(data, &at, *effect);
        helperEntered = false;
        machine.finishDrop(choice, *effect, path, toScreenPoint(at));
    });
    // Even a failed drop must not leave the timer and the Shift tap switched off.
    machine.dropInProgress = false;
    helperEntered = false;
    return result;
}

} // namespace kestrove
