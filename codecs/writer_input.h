#pragma once
// What every writer relies on in the picture it is given: exactly width × height × 4
// pixel bytes, and for the writers whose layout divides by a side, no side of 0.
#include "codecs/picture.h"

namespace kestrove {

// Throws std::invalid_argument when the pixel vector disagrees with the sides, which
// would make a writer read past it.
void requirePixelBytes(const Picture& picture);
// Throws Failure "The image is damaged or empty." for a side of 0.
void requireSides(const Picture& picture);

} // namespace kestrove
