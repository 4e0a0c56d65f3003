// The live screen as rows of text, worked out from what the model shows:
// no drawing here, so the layout is tested at any size. 80 columns by 24
// rows is the least; more columns widen the band map and the log, more rows
// show more QSOs and spots.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "live/live_model.h"

namespace orb::host::live {

inline constexpr int minimumWidth = 80, minimumHeight = 24;

struct EntryLine {
  enum class Field { Call, Exchange };
  Field field = Field::Call;
  std::string call, exchange;
  bool confirmingWipe = false;
};

struct ScreenData {
  std::string contest, ownCall;
  std::string band;  // the band plan's name, empty outside the plan
  Radio radio;
  bool radioFromRig = false;
  std::string utc;        // "2025-05-24 12:00:05Z"
  std::string nextStart;  // "2026-05-30 00:00Z", or empty
  Status status;
  const std::vector<LoggedQso>* qsos = nullptr;
  std::vector<MapSpot> spots;
  int selectedSpot = -1;
  EntryLine entry;
  int sentSerial = 1;
  std::string sentReport;
  std::optional<CallReport> answer;  // for the call in the entry line
  std::string message;               // the last thing said to the operator
  std::vector<std::string> links;    // the cluster's and the rig's status
};

struct Screen {
  std::vector<std::string> rows;  // each exactly the width
  int cursorRow = 0, cursorColumn = 0;
};

Screen layoutScreen(const ScreenData& data, int width, int height);

// The rows of `next` that differ from `drawn` (the rows on the terminal),
// which are all that a draw writes.
std::vector<int> changedRows(const std::vector<std::string>& drawn, const Screen& next);

// "EU" for continent number 3; "--" for 0.
std::string continentName(int32_t continent);

// The answer line for a call being typed, as the screen shows it.
std::string answerText(const CallReport& answer);

}  // namespace orb::host::live
