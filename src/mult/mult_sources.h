// Reading the multiplier sources a definition file names: the source and
// per-source keys, the records of each source file and the groups they form.
#pragma once

#include <string_view>
#include <unordered_set>

#include "mult/mult_tables.h"
#include "text/definition_lines.h"

namespace orb::mult {

// Source keys add a source (path: source folder + value, cut to 260
// characters); the other keys apply to the source of the nearest source
// line above them. A source line with nothing after "=" names no file: it
// adds no source, and the per-source keys under it, having no source to
// apply to, are ignored until the next source line.
void readMultSourceKeys(MultTables& tables, const text::Lines& definition);

// Adds the primary multipliers of one source file held as whole lines to
// tables.loadedMults. `loadedNames` holds the upper-cased names loaded so far.
void loadMultSourceLines(MultTables& tables, const MultSource& source, const text::Lines& lines,
                         std::unordered_set<std::string>& loadedNames);

// Sorts the loaded multipliers, makes their working copies and the groups.
void finishMultTables(MultTables& tables);

// A decimal number from the start of `text`: optional sign, digits and a
// fraction; 0 when the text does not begin with one.
float readLeadingDecimal(std::string_view text);

}  // namespace orb::mult
