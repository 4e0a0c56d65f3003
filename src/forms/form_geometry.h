// Places and sizes of the module's windows and controls, in pixels, and the
// same scaled from the 96-DPI design to the display's resolution.
#pragma once

#include "platform/display_scale.h"

namespace orb::forms {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

using platform::designDpi;
using platform::scaledPixels;

// A designed place at `dpi`, scaled by its edges: controls that touch or
// overlap by a pixel in the design still touch or overlap.
constexpr Rect scaled(const Rect& place, int dpi) {
  const int left = scaledPixels(place.left, dpi), top = scaledPixels(place.top, dpi);
  return {left, top, scaledPixels(place.left + place.width, dpi) - left,
          scaledPixels(place.top + place.height, dpi) - top};
}

constexpr Size scaled(const Size& size, int dpi) {
  return {scaledPixels(size.width, dpi), scaledPixels(size.height, dpi)};
}

}  // namespace orb::forms
