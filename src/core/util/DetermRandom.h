#pragma once
// The only random source of the fight simulation: a pure function of its arguments over a 2D white-noise hash
// sampled at the replay frame, so that a replay repeats every choice on any device.
namespace zq::DetermRandom {

// 0 .. maxValueExclusive - 1.
int GetInt(int maxValueExclusive, int seed, int addSeed);
float GetFloat(float max, int seed, int addSeed);
// The white noise at (x, 0) for a generator seed, in [-1, 1).
float WhiteNoise(int generatorSeed, int x);

} // namespace zq::DetermRandom
