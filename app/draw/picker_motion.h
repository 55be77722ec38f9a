#pragma once
// Easing of the picker's pop-in and page slide: pure arithmetic, tested natively.

namespace kestrove {

// Size factor of the popping-in panel: ease-out-back from 0.86, overshooting a little
// before it settles at 1.
float popInScale(float appear);
// Opacity of the popping-in panel: ease-out-cubic, opaque from appear 1 / 1.4 on.
float popInOpacity(float appear);
// Ease-out-cubic progress of a page slide.
float slideEase(float pageSlide);

} // namespace kestrove
