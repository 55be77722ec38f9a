#pragma once
// The picker overlay: a layered window under the cursor that is also the OLE drop target.
#include <windows.h>
#include <ole2.h>
#include <functional>
#include <string>
#include <vector>
#include "core/formats.h"

namespace kestrove {

class Overlay {
public:
    using DropCallback = std::function<void(const std::wstring& path, Target target, POINT dropPoint)>;
    using TargetsCallback = std::function<std::vector<Target>(Format source)>;

    bool create(HINSTANCE instance, DropCallback onDrop, TargetsCallback targetsFor);
    void destroy();
    void onShiftTap();
    void cancel();
    bool isActive() const;

    struct Impl;

private:
    Impl* impl = nullptr;
};

bool primaryButtonDown();
std::wstring singleFilePath(IDataObject* data);

} // namespace kestrove
