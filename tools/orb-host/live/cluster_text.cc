/*
 * Checks a cluster line field by field and rebuilds it as a spot line, giving up at the first
 * field that does not fit; a separate search, blind to case, finds a login prompt. The functions
 * keep no state, so they can be called in any order.
 */
#include "live/cluster_text.h"

#include <cctype>
#include <sstream>
#include <vector>

namespace orb::host::live {

namespace {

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool isTime(const std::string& word) {
  // The length test comes first because the later tests index up to word[4]. 2359Z passes, 2400Z
  // fails on the hour and 1260Z on the tens of the minutes.
  if (word.size() != 5 || (word[4] != 'Z' && word[4] != 'z')) return false;
  for (int i = 0; i < 4; ++i)
    if (!std::isdigit(static_cast<unsigned char>(word[i]))) return false;
  return (word[0] - '0') * 10 + (word[1] - '0') < 24 && (word[2] - '0') < 6;
}

// A call word of a spot: letters, digits and "/", with a letter and a digit.
bool isCallWord(const std::string& word) {
  bool letter = false, digit = false;
  for (unsigned char c : word) {
    if (std::isalpha(c))
      letter = true;
    else if (std::isdigit(c))
      digit = true;
    else if (c != '/')
      return false;
  }
  return letter && digit && word.size() <= 12;
}

}  // namespace

std::optional<std::string> spotLineOfCluster(const std::string& line) {
  const size_t start = line.find("DX de ");
  if (start == std::string::npos) return std::nullopt;
  // The search starts behind the six characters of "DX de ", so the spotter is what lies between
  // them and the colon.
  const size_t colon = line.find(':', start + 6);
  if (colon == std::string::npos) return std::nullopt;
  std::string spotter = line.substr(start + 6, colon - start - 6);
  while (!spotter.empty() && spotter.back() == ' ') spotter.pop_back();
  if (spotter.empty() || spotter.find(' ') != std::string::npos) return std::nullopt;
  std::istringstream rest(line.substr(colon + 1));
  std::string frequency, call, word, time;
  rest >> frequency >> call;
  // The last word that reads as a time wins: in "QRV 1200Z 1234Z" the closing 1234Z is kept.
  while (rest >> word)
    if (isTime(word)) time = word;
  // The kHz before the decimal point.
  const std::string khz = frequency.substr(0, frequency.find('.'));
  if (khz.empty() || khz.size() > 7 || khz.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  // Only digits may follow the one character after the kHz: 14025.0 passes, 14025.0.1 does not.
  if (frequency.size() > khz.size() &&
      frequency.find_first_not_of("0123456789", khz.size() + 1) != std::string::npos)
    return std::nullopt;
  if (!isCallWord(call) || time.empty()) return std::nullopt;
  for (char& c : call) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  time[4] = 'Z';
  return "SPOT:Cluster," + spotter + "," + khz + "," + call + "," + time;
}

bool asksForCall(const std::string& partial) {
  const std::string text = lower(partial);
  return text.find("login") != std::string::npos || text.find("call") != std::string::npos;
}

}  // namespace orb::host::live
