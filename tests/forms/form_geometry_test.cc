// Scaling the 96-DPI design of the windows to the display's resolution.
#include "forms/form_geometry.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace orb::forms {
namespace {

TEST(FormGeometry, PixelsScaleToTheNearestPixel) {
  constexpr int most = std::numeric_limits<int>::max();
  struct Case {
    int pixels, dpi, expected;
  };
  const Case cases[] = {
      {13, 96, 13},
      {13, 120, 16},  // 16.25
      {13, 144, 20},  // 19.5: a half rounds up
      {11, 144, 17},
      {-5, 144, -8},  // -7.5: halves away from zero
      {0, 144, 0},
      {21, 72, 16},  // 15.75, a display below the design
      {13, 0, 13},
      {13, -120, 13},     // no resolution known: the design
      {most, 192, most},  // kept in range
      {-most, 192, std::numeric_limits<int>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.pixels) + " at " + std::to_string(c.dpi));
    EXPECT_EQ(scaledPixels(c.pixels, c.dpi), c.expected);
  }
}

// Places scale by their edges: the ADIF dialog's "Export to" label, whose
// last row is the first of the edit box below it, still overlaps it by a
// row, and neighbours keep their gaps at every resolution.
TEST(FormGeometry, PlacesScaleByTheirEdges) {
  const Rect label{16, 168, 42, 13}, edit{16, 180, 361, 21};
  for (int dpi : {96, 120, 144, 168, 192}) {
    SCOPED_TRACE(dpi);
    const Rect l = scaled(label, dpi), e = scaled(edit, dpi);
    EXPECT_EQ(l.left, e.left);
    EXPECT_EQ(l.top + l.height, scaledPixels(181, dpi));
    EXPECT_GT(l.top + l.height, e.top);
    EXPECT_EQ(e.left + e.width, scaledPixels(377, dpi));
  }
  EXPECT_EQ(scaled(Rect{90, 32, 270, 13}, 144), (Rect{135, 48, 405, 20}));
  EXPECT_EQ(scaled(Rect{40, 31, 155, 21}, 144), (Rect{60, 47, 233, 31}));  // edges 46.5, 292.5
  EXPECT_EQ(scaled(Size{453, 247}, 120), (Size{566, 309}));                // 566.25, 308.75
}

}  // namespace
}  // namespace orb::forms
