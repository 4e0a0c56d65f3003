// The extent of a chart's text without a browser, for laying out labels.
// The charts name DejaVu Sans first; its advance widths are tabled here for
// the printable ASCII characters, regular and bold. A character outside
// that range counts as one em, wider than any of them, so an estimate errs
// towards too much room. A viewer without the font gets a fallback whose
// texts are, for the common sans-serif fonts, no wider.
#pragma once

#include <string_view>

namespace orb::host {

// The width in user units of `text` (UTF-8) at `size` units per em.
double textWidth(std::string_view text, double size, bool bold = false);

// The part of a line above and below the baseline, per unit of the size,
// as a browser boxes a text of the font.
inline constexpr double textAscent = 0.93, textDescent = 0.24;

}  // namespace orb::host
