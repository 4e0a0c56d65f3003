// Places and sizes of the module's windows and controls, in pixels.
#pragma once

namespace orb::forms {

struct Rect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;
};

struct Size {
  int width = 0, height = 0;
  bool operator==(const Size&) const = default;
};

}  // namespace orb::forms
