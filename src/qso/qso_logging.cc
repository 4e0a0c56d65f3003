#include "qso/qso_logging.h"

#include <cstdint>

#include "mult/mult_accumulator.h"
#include "mult/text_utils.h"
#include "platform/platform.h"
#include "qso/exchange_fields.h"
#include "qso/radio.h"
#include "qso/words.h"

namespace orb::qso {

namespace {

constexpr int sentExchangeCapacity = 100;
constexpr int dateTimeCapacity = 15;
constexpr int exchangePartCapacity = 50;
constexpr int ownCallCapacity = 10;
constexpr int receivedCallCapacity = 12;
constexpr int serialCapacity = 5;
constexpr int prefixCapacity = 6;

// Call, the report always logged as 599, serial: each followed by a blank.
std::string exchangePart(std::string_view call, std::string_view serial) {
  std::string part;
  part.reserve(call.size() + serial.size() + 6);
  part.append(call).append(" 599 ").append(serial).append(" ");
  return mult::copyBounded(part, exchangePartCapacity);
}

int32_t plusOne(int32_t n) {
  return static_cast<int32_t>(static_cast<uint32_t>(n) + 1u);  // wraps instead of overflowing
}

std::string qsoLineOf(const frame::ModuleState& state, const SentText& sent,
                      std::string_view sentPart, std::string_view receivedPart) {
  const RadioParams& radio = state.radio;
  const std::string frequency = std::to_string(static_cast<int64_t>(radio.frequencyKhz));
  std::string line;
  line.reserve(64 + state.operatorId.size() + sent.dateTime.size() + sentPart.size() +
               receivedPart.size());
  line.append("QSO:").append(std::to_string(state.qsoIdNumber)).append(state.operatorPosition);
  line.append(" ").append(state.operatorId);
  line.append(radio.radioIndex == 0 ? " Left " : " Right ");
  if (frequency.size() == 4) line.append(" ");
  line.append(frequency);
  line.append(radio.isPhone ? " PH " : " CW ");
  line.append(sent.dateTime).append(" ");
  line.append(sentPart).append(" ");
  line.append(receivedPart);
  for (char& c : line) c = mult::upperAscii(c);
  return line;
}

std::string dupeInfoLineOf(const RadioParams& radio, std::string_view receivedCall) {
  const std::string band = std::to_string(bandOfKhz(radio.frequencyKhz));
  std::string line;
  line.reserve(24 + receivedCall.size());
  line.append(band).append(radio.isPhone ? ",PH," : ",CW,");
  line.append(receivedCall).append("_").append(band).append(",599 ");
  return line;
}

}  // namespace

SentText splitSentText(std::string_view text) {
  WordCursor<isColon> parts(text);
  std::string_view exchange, dateTime;
  parts.next(exchange);
  parts.next(dateTime);
  SentText sent;
  sent.exchange = mult::copyBounded(exchange, sentExchangeCapacity) + " ";
  sent.dateTime = mult::copyBounded(dateTime, dateTimeCapacity);
  return sent;
}

std::optional<LoggedQso> logQso(frame::ModuleState& state, mult::MultiplierData& multipliers,
                                platform::Platform& platform, std::string_view sentText,
                                std::string_view receivedText, bool skipMultCheck) {
  const SentText sent = splitSentText(sentText);
  const std::string ownCall = findCall(state.ownCallPadded, ownCallCapacity);
  if (ownCall.empty()) {
    platform.messageBox("LOGGING ABORTED: No call in sent exchange");
    return std::nullopt;
  }
  if (!hasSerial(sent.exchange)) {
    platform.messageBox("LOGGING ERROR: No sequence number in sent exchange");
    return std::nullopt;
  }
  const std::string sentPart = exchangePart(ownCall, findSerial(sent.exchange, serialCapacity));

  const CallAndSerial received = findCallAndSerial(receivedText, receivedCallCapacity);
  if (received.call.empty()) {
    platform.messageBox("LOGGING ABORTED: No call in received exchange");
    return std::nullopt;
  }
  if (!received.hasSerial) {
    platform.messageBox("LOGGING ABORTED: No sequence number in received exchange");
    return std::nullopt;
  }
  const std::string receivedPart = exchangePart(received.call, received.serial);

  if (!skipMultCheck) {
    const std::string prefix = findPrefix(receivedText, prefixCapacity);
    if (prefix.empty()) {
      platform.messageBox("No valid mult found in exchange -- logging aborted");
      return std::nullopt;
    }
    mult::markMultWorked(multipliers, state.radio.radioIndex, prefix, state.radio.isPhone,
                         state.radio.bandMeters);
  }

  LoggedQso logged;
  logged.qsoLine = qsoLineOf(state, sent, sentPart, receivedPart);
  logged.logFileLine = ";LOG_" + logged.qsoLine;
  logged.dupeInfoLine = dupeInfoLineOf(state.radio, received.call);

  state.qsoIdNumber = plusOne(state.qsoIdNumber);
  state.qsoNumber = plusOne(state.qsoNumber);
  state.lastLoggedSerial = state.qsoNumber;
  return logged;
}

}  // namespace orb::qso
