// A small well-formed contest: the files the fuzz session writes into its
// scratch folder, and single lines of each kind the targets start from.
#pragma once

#include <string_view>
#include <vector>

namespace orb::fuzz {

struct FixtureFile {
  std::string_view name;
  std::string_view content;
};

// orb_cw.def, orb_ssb.def, prefixes.dat, mults.dat, ZarvoAdifTags.txt.
const std::vector<FixtureFile>& fixtureContest();

// Texts the argument generator picks from: calls, modes, band names,
// exchanges, spot, QSO and CSV lines, session definitions.
const std::vector<std::string_view>& fixtureWords();

}  // namespace orb::fuzz
