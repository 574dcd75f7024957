#pragma once
// How the protocol layer shows a unit's version and identifier.

namespace vek::protocol::texts {

inline constexpr const char* kVersionLine = "Vek v%d.%d.%d.%d\r\nId: %.8X %.8X %.8X";
inline constexpr const char* kIdListLine = "%.8X %.8X %.8X";
inline constexpr const char* kIdDigits = "%.8X%.8X%.8X";

}  // namespace vek::protocol::texts
