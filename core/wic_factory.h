#pragma once
// A fresh imaging factory for one call.
#include <wincodec.h>

#include "core/com_ptr.h"

namespace kestrove {

// The first-version factory class: present on every supported Windows (and in Wine),
// and all that decoding and GIF writing need. Throws through checkHr ("start imaging").
ComPtr<IWICImagingFactory> createWicFactory();
// The same without logging or throwing, for checks: the result of the creation.
HRESULT tryCreateWicFactory(ComPtr<IWICImagingFactory>& factory);

} // namespace kestrove
