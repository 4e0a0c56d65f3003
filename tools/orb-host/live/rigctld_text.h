// rigctld's network protocol, the two questions a logging host asks: "f"
// (the frequency in Hz, one line) and "m" (the mode and the passband, two
// lines); "F HZ" sets the frequency and is answered "RPRT 0".
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace orb::host::live {

inline constexpr const char* rigQuestions = "f\nm\n";

// The frequency of an "f" answer; none when the line is no number of Hz
// (an error is "RPRT -N").
std::optional<int64_t> rigFrequency(const std::string& line);

// The module's mode of a rig's mode: "CW" for CW and CWR, "PH" for the
// voice modes (USB, LSB, AM, FM and their kin); none for the others (data
// modes), which leave the mode as it was.
std::optional<std::string> moduleModeOfRig(const std::string& mode);

// The command that tunes the rig to `hz`.
std::string tuneCommand(int64_t hz);

}  // namespace orb::host::live
