#pragma once
// Wall-clock seconds since the game first asked: unlike the engine's real time, this keeps running while the
// app is suspended, and jumps when the device's clock or time zone changes.
namespace zq::TimeHelper {

double realtimeSinceStartup();

} // namespace zq::TimeHelper
