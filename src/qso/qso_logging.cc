#include "qso/qso_logging.h"

#include <charconv>
#include <cstdint>
#include <iterator>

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
constexpr int ownCallCapacity = 10;
constexpr int receivedCallCapacity = 12;
constexpr int prefixCapacity = 6;
constexpr int exchangePartCapacity = 50;

int32_t plusOne(int32_t n) {
  return static_cast<int32_t>(static_cast<uint32_t>(n) + 1u);  // wraps instead of overflowing
}

// Appends the decimal form of a number.
void appendNumber(std::string& line, int64_t value) {
  char digits[24];
  const auto result = std::to_chars(std::begin(digits), std::end(digits), value);
  line.append(digits, result.ptr);
}

// Call, the report always logged as 599, serial, each followed by a blank.
// A call holds at most 12 characters and a serial 5, so the part never
// reaches its capacity of 50.
void appendExchangePart(std::string& line, std::string_view call, std::string_view serial) {
  static_assert(12 + 5 + 6 <= exchangePartCapacity);
  line.append(call).append(" 599 ").append(serial).append(" ");
}

// ";LOG_" and the QSO line, in upper case.
std::string logFileLineOf(const frame::ModuleState& state, const SentText& sent,
                          std::string_view ownCall, std::string_view sentSerial,
                          std::string_view receivedCall, std::string_view receivedSerial) {
  const RadioParams& radio = state.radio;
  std::string line;
  line.reserve(96 + state.operatorId.size() + state.operatorPosition.size());
  line.append(logFileMark).append("QSO:");
  appendNumber(line, state.qsoIdNumber);
  line.append(state.operatorPosition).append(" ").append(state.operatorId);
  line.append(radio.radioIndex == 0 ? " Left " : " Right ");
  const auto khz = static_cast<int64_t>(radio.frequencyKhz);
  if (khz >= 1000 && khz <= 9999) line.append(" ");  // four digits
  appendNumber(line, khz);
  line.append(radio.isPhone ? " PH " : " CW ");
  line.append(sent.dateTime).append(" ");
  appendExchangePart(line, ownCall, sentSerial);
  line.append(" ");
  appendExchangePart(line, receivedCall, receivedSerial);
  for (char& c : line) c = mult::upperAscii(c);
  return line;
}

std::string dupeInfoLineOf(const RadioParams& radio, std::string_view receivedCall) {
  char band[8];
  const auto bandEnd =
      std::to_chars(std::begin(band), std::end(band), bandOfKhz(radio.frequencyKhz)).ptr;
  const std::string_view bandText(band, static_cast<size_t>(bandEnd - band));
  std::string line;
  line.reserve(24 + receivedCall.size());
  line.append(bandText).append(radio.isPhone ? ",PH," : ",CW,");
  line.append(receivedCall).append("_").append(bandText).append(",599 ");
  return line;
}

}  // namespace

SentText splitSentText(std::string_view text) {
  WordCursor<isColon> parts(text);
  SentText sent;
  parts.next(sent.exchange);
  parts.next(sent.dateTime);
  // The host's sent exchange is kept to 100 characters; the blank it is
  // given after that changes none of its words and is left out.
  sent.exchange = sent.exchange.substr(0, sentExchangeCapacity);
  sent.dateTime = sent.dateTime.substr(0, dateTimeCapacity);
  return sent;
}

std::optional<LoggedQso> logQso(frame::ModuleState& state, mult::MultiplierData& multipliers,
                                platform::Platform& platform, std::string_view sentText,
                                std::string_view receivedText, bool skipMultCheck) {
  const SentText sent = splitSentText(sentText);
  const ExchangeWords own(state.ownCallPadded);
  const std::string_view ownCall = own.call().substr(0, ownCallCapacity);
  if (ownCall.empty()) {
    platform.messageBox("LOGGING ABORTED: No call in sent exchange");
    return std::nullopt;
  }
  const ExchangeWords sentWords(sent.exchange);
  if (!sentWords.hasSerial()) {
    platform.messageBox("LOGGING ERROR: No sequence number in sent exchange");
    return std::nullopt;
  }

  const ExchangeWords received(receivedText);
  const std::string_view receivedCall = received.call().substr(0, receivedCallCapacity);
  if (receivedCall.empty()) {
    platform.messageBox("LOGGING ABORTED: No call in received exchange");
    return std::nullopt;
  }
  if (!received.hasSerial()) {
    platform.messageBox("LOGGING ABORTED: No sequence number in received exchange");
    return std::nullopt;
  }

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
  logged.logFileLine =
      logFileLineOf(state, sent, ownCall, sentWords.serial(), receivedCall, received.serial());
  logged.dupeInfoLine = dupeInfoLineOf(state.radio, receivedCall);

  state.qsoIdNumber = plusOne(state.qsoIdNumber);
  state.qsoNumber = plusOne(state.qsoNumber);
  state.lastLoggedSerial = state.qsoNumber;
  return logged;
}

}  // namespace orb::qso
