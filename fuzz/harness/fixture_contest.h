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

// contests/orb_cw.def and contests/orb_ssb.def (multipliers per band), one
// definition for each other multiplier type (orb_per_test, orb_per_mode,
// orb_per_bandmode, orb_extract_only; a definition finds its sources in the
// folder above its own), prefixes.dat, mults.dat, and beside the host
// ZarvoAdifTags.txt and ORB.dll (whose write time the About window shows).
const std::vector<FixtureFile>& fixtureContest();

// Texts the argument generator picks from: calls, modes, band names,
// exchanges, spot, QSO and CSV lines, session definitions.
const std::vector<std::string_view>& fixtureWords();

}  // namespace orb::fuzz
