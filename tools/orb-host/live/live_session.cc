/*
 * Turns key presses, spot lines and rig readings into calls on the model, and gathers what results
 * into ScreenData. Keys enter through handle, which first settles an open wipe question and
 * otherwise edits the entry line, moves the selection or changes band and mode. The entry line,
 * the cached answer and the cached spots are shared by these paths, so a change of the call, the
 * log or the radio is followed by updateAnswer, clearEntry or refreshMap, or the screen would show
 * stale marks.
 */
#include "live/live_session.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace orb::host::live {

// Flooring to the day first leaves a time of day that is never negative, also before 1970.
// Milliseconds are dropped: 1748088005000 gives "2025-05-24 12:00:05Z".
std::string utcText(platform::UnixMilliseconds now) {
  namespace chrono = std::chrono;
  const chrono::sys_time<chrono::milliseconds> at{chrono::milliseconds{now}};
  const chrono::sys_days day = chrono::floor<chrono::days>(at);
  const chrono::year_month_day ymd{day};
  const chrono::hh_mm_ss clock{chrono::floor<chrono::seconds>(at - day)};
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d:%02dZ", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

// Rounds to whole seconds before converting, because a fraction of a day in a double may fall just
// short of the second meant. 45801.5 is 20232.5 days after 1970, so it gives "2025-05-24 12:00".
std::string dayValueText(double day) {
  if (day == 0) return {};
  // Day 25569 is 1 January 1970.
  const double seconds = std::round((day - 25569.0) * 86400.0);
  const std::string text = utcText(static_cast<platform::UnixMilliseconds>(seconds) * 1000);
  // The first 16 characters end with the minutes, which cuts the seconds and the Z.
  return text.substr(0, 16);
}

bool LiveSession::handle(const Key& key) {
  // An open question takes the next key whatever it is: anything but y keeps the QSO, and even
  // Ctrl-Q only cancels the wipe and does not quit.
  if (entry_.confirmingWipe) {
    entry_.confirmingWipe = false;
    if (key.kind == Key::Kind::Char && (key.c == 'y' || key.c == 'Y')) {
      // Copied before the wipe, since the message names a QSO that is no longer in the list
      // afterwards.
      const std::string call = model_.qsos().empty() ? "" : model_.qsos().back().call;
      const LiveModel::Outcome outcome = model_.wipeLast();
      message_ = outcome.logged ? "Wiped the last QSO (" + call + ")"
                                : (outcome.messages.empty() ? "" : outcome.messages.front());
      // Dupe and multiplier marks depend on the log, and the answer can point at a logged QSO, so
      // both are worked out again from the shorter log.
      refreshMap();
      updateAnswer();
    } else {
      message_ = "The last QSO stays";
    }
    return true;
  }
  switch (key.kind) {
    case Key::Kind::Char:
      if (key.c == ctrl('Q')) return false;
      if (key.c == ctrl('W')) {
        if (model_.qsos().empty())
          message_ = "The log holds no QSO to wipe";
        else
          entry_.confirmingWipe = true;
      } else if (key.c == ctrl('T')) {
        model_.toggleMode();
        updateAnswer();
      } else if (key.c == ctrl('P')) {
        takeSpot();
      } else if (std::isprint(static_cast<unsigned char>(key.c))) {
        typed(key.c);
      }
      break;
    case Key::Kind::Enter:
      enter();
      break;
    case Key::Kind::Tab:
      // From the call, Tab moves on as Enter does; from the exchange it goes back to the call and
      // logs nothing.
      if (entry_.field == EntryLine::Field::Call)
        enter();
      else
        entry_.field = EntryLine::Field::Call;
      break;
    case Key::Kind::Escape:
      clearEntry();
      message_.clear();
      break;
    case Key::Kind::Backspace: {
      std::string& field = entry_.field == EntryLine::Field::Call ? entry_.call : entry_.exchange;
      if (!field.empty()) field.pop_back();
      updateAnswer();
      break;
    }
    case Key::Kind::Up:
      if (selected_ > 0) --selected_;
      break;
    case Key::Kind::Down:
      // With nothing selected (-1) the first Down picks spot 0; on an empty map the test fails and
      // -1 stays.
      if (selected_ + 1 < static_cast<int>(spots_.size())) ++selected_;
      break;
    case Key::Kind::PageUp:
    case Key::Kind::PageDown:
      model_.stepBand(key.kind == Key::Kind::PageUp ? 1 : -1);
      // The tuner is told after the model has moved, so it gets the new frequency. It may be
      // unset, and calling an empty std::function throws.
      if (tune_) tune_(model_.radio().hz);
      refreshMap();
      selected_ = spots_.empty() ? -1 : 0;
      updateAnswer();
      break;
    case Key::Kind::Other:
      break;
  }
  return true;
}

// Keeps a call to letters, digits and '/', in capitals and at most 12 long, the width of the call
// field on the screen. Only the call changes the answer, so the exchange needs no update.
void LiveSession::typed(char c) {
  if (entry_.field == EntryLine::Field::Call) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '/') return;
    if (entry_.call.size() >= 12) return;
    entry_.call += static_cast<char>(std::toupper(u));
    updateAnswer();
  } else if (entry_.exchange.size() < 20) {
    entry_.exchange += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
}

// The field moves on only when the call has text, so logEntry is never reached with an empty call;
// an empty exchange does get there.
void LiveSession::enter() {
  if (entry_.field == EntryLine::Field::Call) {
    if (!entry_.call.empty()) entry_.field = EntryLine::Field::Exchange;
    return;
  }
  logEntry();
}

void LiveSession::logEntry() {
  const LiveModel::Outcome outcome = model_.logQso(entry_.call, entry_.exchange);
  // On a refusal the entry line stays as typed, so that the operator can correct it and press
  // Enter again.
  if (!outcome.logged) {
    message_ = "Not logged: ";
    for (size_t i = 0; i < outcome.messages.size(); ++i)
      message_ += (i ? " / " : "") + outcome.messages[i];
    return;
  }
  const LoggedQso& qso = model_.qsos().back();
  message_ = "Logged " + qso.call + " #" + std::to_string(qso.serial) + ", " +
             std::to_string(qso.points) + " points" + (qso.dupe ? ", DUPE" : "") +
             (qso.newMult ? ", NEW MULT" : "");
  for (const std::string& text : outcome.messages) message_ += " / " + text;
  clearEntry();
  refreshMap();
}

void LiveSession::clearEntry() {
  entry_ = EntryLine{};
  answer_.reset();
}

// Replaces the whole entry line, a typed exchange included. The radio keeps its mode, and a spot
// at 14025 kHz tunes it to 14025000 Hz.
void LiveSession::takeSpot() {
  if (selected_ < 0 || selected_ >= static_cast<int>(spots_.size())) {
    message_ = "No spot selected (Up and Down choose one)";
    return;
  }
  const MapSpot spot = spots_[static_cast<size_t>(selected_)];
  Radio radio = model_.radio();
  radio.hz = spot.khz * 1000;
  model_.setRadio(radio);
  if (tune_) tune_(radio.hz);
  entry_ = EntryLine{};
  entry_.call = spot.call;
  updateAnswer();
  message_ = "Took " + spot.call + " on " + std::to_string(spot.khz) + " kHz";
}

void LiveSession::updateAnswer() {
  if (entry_.call.empty())
    answer_.reset();
  else
    answer_ = model_.report(entry_.call);
}

bool LiveSession::spot(const std::string& spotLine) {
  if (!model_.addSpot(spotLine)) return false;
  // A new spot can shift the others, so the selection is remembered by call and not by index. If
  // that call has left the map, the first spot is selected.
  const std::string selectedCall = selected_ >= 0 && selected_ < static_cast<int>(spots_.size())
                                       ? spots_[static_cast<size_t>(selected_)].call
                                       : "";
  refreshMap();
  selected_ = spots_.empty() ? -1 : 0;
  for (size_t i = 0; i < spots_.size(); ++i)
    if (spots_[i].call == selectedCall) selected_ = static_cast<int>(i);
  return true;
}

void LiveSession::radioRead(const Radio& radio) {
  const Radio& now = model_.radio();
  // An unchanged reading ends here, so repeated polling does not disturb the map or its selection.
  if (radio.hz == now.hz && radio.mode == now.mode) return;
  const Band* before = model_.currentBand();
  model_.setRadio(radio);
  // Compares band pointers, null being outside the plan, so leaving the plan also refreshes the
  // map.
  if (model_.currentBand() != before) {
    refreshMap();
    selected_ = spots_.empty() ? -1 : 0;
  }
  updateAnswer();
}

ScreenData LiveSession::screenData(platform::UnixMilliseconds now) const {
  ScreenData data;
  data.contest = model_.contestName();
  data.ownCall = model_.ownCall();
  const Band* band = model_.currentBand();
  data.band = band ? band->name : "";
  data.radio = model_.radio();
  data.radioFromRig = radioFromRig_;
  data.utc = utcText(now);
  data.nextStart = nextStart_;
  data.status = model_.status(now);
  // A pointer into the model, not a copy: the data must be used before the log changes.
  data.qsos = &model_.qsos();
  data.spots = spots_;
  data.selectedSpot = selected_;
  data.entry = entry_;
  data.sentSerial = model_.nextSerial();
  data.sentReport = model_.defaultReport();
  data.answer = answer_;
  data.message = message_;
  data.links = links_;
  return data;
}

}  // namespace orb::host::live
