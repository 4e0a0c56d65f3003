// What the operator's keys do to the live session: the entry line, the
// band map's selection, the band and mode without a radio, the wipe of the
// last QSO with its question, quitting. No terminal in here: keys come in
// as Key values, the screen's data goes out as ScreenData.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "live/live_model.h"
#include "live/screen_layout.h"

namespace orb::host::live {

struct Key {
  enum class Kind { Char, Enter, Tab, Escape, Backspace, Up, Down, PageUp, PageDown, Other };
  Kind kind = Kind::Other;
  char c = 0;  // for Char: a printable character, or a control key (Ctrl-Q is 17)
};

inline constexpr char ctrl(char letter) { return static_cast<char>(letter & 0x1f); }

class LiveSession {
 public:
  explicit LiveSession(LiveModel& model) : model_(model) {}

  // `tune` is told the frequency a taken spot or a band key asks of the radio.
  void setTuner(std::function<void(int64_t hz)> tune) { tune_ = std::move(tune); }
  void setRadioFromRig(bool fromRig) { radioFromRig_ = fromRig; }

  // Handles one key; false once the operator asked to quit.
  bool handle(const Key& key);
  const EntryLine& entry() const { return entry_; }
  const std::string& message() const { return message_; }
  void say(std::string message) { message_ = std::move(message); }

  // A spot line from the cluster; true when the band map changed.
  bool spot(const std::string& spotLine);
  // The radio read from the rig.
  void radioRead(const Radio& radio);
  // The band map as last read (after a spot, a band change, or `refresh`).
  void refreshMap() { spots_ = model_.bandMap(); }

  ScreenData screenData(platform::UnixMilliseconds now) const;
  void setLinks(std::vector<std::string> links) { links_ = std::move(links); }
  void setNextStart(std::string text) { nextStart_ = std::move(text); }

 private:
  void typed(char c);
  void enter();
  void logEntry();
  void clearEntry();
  void takeSpot();
  void updateAnswer();

  LiveModel& model_;
  EntryLine entry_;
  std::optional<CallReport> answer_;
  std::vector<MapSpot> spots_;
  int selected_ = -1;
  std::string message_, nextStart_;
  std::vector<std::string> links_;
  std::function<void(int64_t)> tune_;
  bool radioFromRig_ = false;
};

// "2025-05-24 12:00:05Z".
std::string utcText(platform::UnixMilliseconds now);
// A day value (days since 30 December 1899) as "2026-05-30 00:00"; "" for 0.
std::string dayValueText(double day);

}  // namespace orb::host::live
