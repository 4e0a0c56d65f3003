#include "qso/qso_logging.h"

#include <algorithm>
#include <cstdint>

#include "mult/mult_accumulator.h"
#include "mult/mult_interface.h"
#include "platform/platform.h"
#include "qso/exchange_fields.h"
#include "qso/radio.h"
#include "qso/words.h"
#include "text/decimal.h"
#include "text/invariant.h"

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

// ";LOG_" and the QSO line, in upper case. The own and the received part
// are each the call, the report always logged as 599 and the serial, each
// followed by a blank; a call holds at most 12 characters and a serial 5,
// so a part never reaches its capacity of 50.
// The host's text with each control byte as a blank: the line is read back
// by its words, and a tab or any other control byte kept in a word would
// reach the Cabrillo line, the log file and the ADIF export. The calls and
// serials need none of this: they hold only letters, digits, "/" and "-".
std::string_view withControlsBlanked(std::string_view text, std::string& storage) {
  if (std::none_of(text.begin(), text.end(), isControlByte)) return text;
  storage.assign(text);
  std::replace_if(storage.begin(), storage.end(), isControlByte, ' ');
  return storage;
}

void composeLogFileLine(ComposedLine& line, const Station& station, const SentText& sent,
                        std::string_view ownCall, std::string_view sentSerial,
                        std::string_view receivedCall, std::string_view receivedSerial) {
  static_assert(12 + 5 + 6 <= exchangePartCapacity);
  const text::DecimalText qsoId(station.qsoIdNumber);
  std::string position, operatorId, dateTime;
  // Only the texts from the host and the operator can hold small letters:
  // the serials are digits, the radio's words are kept in capitals.
  line.appendAll(logFileMark, "QSO:", qsoId,
                 UpperCased{withControlsBlanked(station.operatorPosition, position)}, ' ',
                 UpperCased{withControlsBlanked(station.operatorId, operatorId)},
                 station.loggedRadioWords.logLine(),
                 UpperCased{withControlsBlanked(sent.dateTime, dateTime)}, ' ', UpperCased{ownCall},
                 " 599 ", sentSerial, ' ', ' ', UpperCased{receivedCall}, " 599 ", receivedSerial,
                 ' ');
}

void composeDupeInfoLine(ComposedLine& line, const LoggedRadioWords& radioWords,
                         std::string_view receivedCall) {
  const std::string_view bandAndMode = radioWords.dupeInfo();
  // "20,CW,": the band alone is the text without its mode and commas.
  ORB_INVARIANT(bandAndMode.size() >= 4);
  line.appendAll(bandAndMode, receivedCall, '_', bandAndMode.substr(0, bandAndMode.size() - 4),
                 ",599 ");
}

}  // namespace

SentText splitSentText(std::string_view text) {
  // The first two runs of characters other than ":".
  const auto skipColons = [&](size_t position) {
    while (position < text.size() && isColon(text[position])) ++position;
    return position;
  };
  SentText sent;
  const size_t exchangeStart = skipColons(0);
  const size_t exchangeEnd = std::min(text.find(':', exchangeStart), text.size());
  // The host's sent exchange is kept to 100 characters; the blank it is
  // given after that changes none of its words and is left out.
  sent.exchange =
      text.substr(exchangeStart, exchangeEnd - exchangeStart).substr(0, sentExchangeCapacity);
  // Of the date and time the first 15 characters are kept.
  const size_t dateStart = skipColons(exchangeEnd);
  const size_t dateEnd = std::min(text.find(':', dateStart), text.size());
  sent.dateTime = text.substr(dateStart, dateEnd - dateStart).substr(0, dateTimeCapacity);
  return sent;
}

LogQsoResult logQso(Station& station, mult::MultiplierData& multipliers,
                    platform::Platform& platform, std::string_view sentText,
                    std::string_view receivedText, bool skipMultCheck) {
  LogQsoResult logged;  // stays empty when a check fails; returned in place
  const SentText sent = splitSentText(sentText);
  const std::string_view ownCall = std::string_view(station.ownCall).substr(0, ownCallCapacity);
  if (ownCall.empty()) {
    platform.messageBox("LOGGING ABORTED: No call in sent exchange");
    return logged;
  }
  const ExchangeWords sentWords(sent.exchange, ExchangeWords::SerialOnly);
  if (!sentWords.hasSerial()) {
    platform.messageBox("LOGGING ERROR: No sequence number in sent exchange");
    return logged;
  }

  const ExchangeWords received(receivedText);
  const std::string_view receivedCall = received.call().substr(0, receivedCallCapacity);
  if (receivedCall.empty()) {
    platform.messageBox("LOGGING ABORTED: No call in received exchange");
    return logged;
  }
  if (!received.hasSerial()) {
    platform.messageBox("LOGGING ABORTED: No sequence number in received exchange");
    return logged;
  }

  if (!skipMultCheck) {
    const std::string prefix = findPrefix(received, prefixCapacity);
    if (prefix.empty()) {
      platform.messageBox(mult::noValidMultMessage);
      return logged;
    }
    mult::markMultWorked(multipliers, station.radio.radioIndex, prefix, station.radio.isPhone,
                         station.radio.bandMeters);
  }

  station.loggedRadioWords.update(station.radio);
  LoggedQso& qso = logged.emplace();
  composeLogFileLine(qso.logFileLine, station, sent, ownCall, sentWords.serial(), receivedCall,
                     received.serial());
  composeDupeInfoLine(qso.dupeInfoLine, station.loggedRadioWords, receivedCall);

  station.qsoIdNumber = plusOne(station.qsoIdNumber);
  station.qsoNumber = plusOne(station.qsoNumber);
  station.lastLoggedSerial = station.qsoNumber;
  return logged;
}

}  // namespace orb::qso
