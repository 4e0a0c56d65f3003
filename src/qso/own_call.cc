/*
 * Keeps the station's own call in several forms and checks the exchange it sends. updateSentCall
 * finds the call in the host's text, stores its base call both plain and padded with blanks, and
 * passes the full and the base call on to set the location. sentCall later reads the padded form
 * back.
 */
#include "qso/own_call.h"

#include "mult/prefix_sources.h"
#include "platform/platform.h"
#include "qso/exchange_fields.h"
#include "qso/words.h"
#include "text/call_sign.h"
#include "text/words.h"

namespace orb::qso {

namespace {

bool isSlash(char c) { return c == '/'; }

// Trailing blanks and control characters, as the host's text boxes leave them.
std::string_view trimmedRight(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string baseCallOf(std::string_view call) {
  WordCursor<isSlash> pieces(call);
  std::string_view piece;
  // W1AW/4 gives W1AW from the first piece; DL/W1AW gives it from the second, as long as DL does
  // not pass as a call sign. A third piece is not tried.
  for (int i = 0; i < 2 && pieces.next(piece); ++i)
    if (text::isCallSign(piece)) return std::string(piece);
  return {};
}

std::string ownCallAsGiven(std::string_view text) {
  return findCall(trimmedRight(text), capacity::ownCall);
}

void updateSentCall(Station& station, mult::MultiplierData& multipliers,
                    platform::Platform& platform, std::string_view text) {
  const std::string call = ownCallAsGiven(text);
  // Filled only while empty, so a later change of call leaves it alone. It takes the call as
  // given, with the "/" part that ownCall drops.
  if (station.operatorId.empty()) station.operatorId = call;
  const std::string base = baseCallOf(call);
  station.ownCall = base;
  station.ownCallPadded = base;
  if (base.size() < paddedCallWidth)
    station.ownCallPadded.append(paddedCallWidth - base.size(), ' ');
  // The sent call is the base call; the station works from where the call
  // as given places it.
  mult::setOwnLocation(multipliers, platform, call, station.ownCall);
}

std::string sentCall(const Station& station) {
  return text::copyBounded(text::removeBlanks(station.ownCallPadded), capacity::ownCall);
}

bool validateSentExchange(platform::Platform& platform, std::string_view text) {
  // The macro "^" is enough without any digits, while "000" alone does not count as a serial.
  if (hasSerial(text)) return true;
  std::string message = "DEBUG:abuf=";
  message.append(text).append(" does not contain a seq");
  platform.messageBox(message);
  return false;
}

}  // namespace orb::qso
