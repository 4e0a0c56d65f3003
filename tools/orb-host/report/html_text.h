// Text for the report's HTML and SVG: every text from a log, a definition
// or a file name is escaped before it joins the markup.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orb::host {

// `text` with & < > " and ' written as character references, and what could
// reorder or hide the text after it written as \xNN (shown_text.h).
std::string escaped(std::string_view text);

// A whole number with thousands separated by commas: 12,345.
std::string grouped(int64_t number);

}  // namespace orb::host
