#include "qso/own_call.h"

#include "mult/prefix_sources.h"
#include "mult/text_utils.h"
#include "platform/platform.h"
#include "qso/exchange_fields.h"
#include "qso/words.h"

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
  for (int i = 0; i < 2 && pieces.next(piece); ++i)
    if (mult::isCallSign(piece)) return std::string(piece);
  return {};
}

void updateSentCall(frame::ModuleState& state, mult::MultiplierData& multipliers,
                    platform::Platform& platform, std::string_view text) {
  const std::string call = findCall(trimmedRight(text), frame::capacity::ownCall);
  if (state.operatorId.empty()) state.operatorId = call;
  const std::string base = baseCallOf(call);
  state.ownCall = base;
  state.ownCallPadded = base;
  if (base.size() < paddedCallWidth) state.ownCallPadded.append(paddedCallWidth - base.size(), ' ');
  mult::setOwnLocation(multipliers, platform, state.ownCall);
}

std::string sentCall(const frame::ModuleState& state) {
  return mult::copyBounded(mult::removeBlanks(state.ownCallPadded), frame::capacity::ownCall);
}

bool validateSentExchange(platform::Platform& platform, std::string_view text) {
  if (hasSerial(text)) return true;
  std::string message = "DEBUG:abuf=";
  message.append(text).append(" does not contain a seq");
  platform.messageBox(message);
  return false;
}

}  // namespace orb::qso
