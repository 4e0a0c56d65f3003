// The display's resolution and the pixels of the module's windows. Every
// window is designed at 96 pixels per inch; on a display of another
// resolution its places, sizes and fonts are the design scaled by dpi / 96,
// as the system scales its own captions, menus and fonts.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orb::platform {

inline constexpr int designDpi = 96;

// `pixels` of the design at `dpi` pixels per inch, rounded to the nearest
// pixel (halves away from zero) and kept in the range of an int. A
// resolution that is not positive counts as the design's.
constexpr int scaledPixels(int pixels, int dpi) {
  if (dpi <= 0) dpi = designDpi;
  const int64_t product = int64_t{pixels} * dpi;
  const int64_t half = designDpi / 2;
  const int64_t rounded = (product + (product < 0 ? -half : half)) / designDpi;
  return static_cast<int>(std::clamp<int64_t>(rounded, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

}  // namespace orb::platform
