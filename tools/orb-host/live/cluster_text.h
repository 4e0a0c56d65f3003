// What a DX cluster sends, as the module's spot store takes it.
#pragma once

#include <optional>
#include <string>

namespace orb::host::live {

// The module's spot line ("SPOT:Cluster,SPOTTER,KHZ,CALL,HHMMZ") of a
// cluster's "DX de SPOTTER: 14025.0 CALL comment 1234Z" line; none for any
// other line. The frequency is cut to whole kHz, the unit of the band plan.
std::optional<std::string> spotLineOfCluster(const std::string& line);

// Whether the unfinished text a cluster sent asks for the login call.
bool asksForCall(const std::string& partial);

}  // namespace orb::host::live
