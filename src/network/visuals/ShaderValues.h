#pragma once
// The shader values by which node displays clip their fills and arcs.

namespace zq {

inline constexpr const char* kCutoffValueName = "_Cutoff";
inline constexpr const char* kCutoffLowValueName = "_CutoffLow";

} // namespace zq
