#pragma once

#include <benchmark/benchmark.h>
#include <string>

// The timed loops the page reader benchmarks share: the classic reader over a
// page, and its anchor, one memchr pass over every byte of the same page.
void ClassicReaderLoop(benchmark::State& state, const std::string* page);
void MemchrPassLoop(benchmark::State& state, const std::string* page);
