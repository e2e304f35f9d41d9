#pragma once

// Hands the command line to the benchmark library with the repetitions of
// the benchmarks and their anchors interleaved at random: the machine may be
// shared and its load may change during a run, and taking turns lets both
// meet the same conditions. False (the library has said why) when an
// argument was not understood.
bool InitializeBenchmarks(int argc, char** argv);
