/*
 * Puts one extra option into a copy of the command line, lets the benchmark library parse it and
 * reports whether it understood every argument.
 */
#include "BenchArguments.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

bool InitializeBenchmarks(int argc, char** argv)
{
    // The library keeps pointing into the arguments it was given.
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::vector<char*> args;
    args.assign(argv, argv + argc);
    // Goes after the program name, so argv must hold at least that one entry.
    args.insert(args.begin() + 1, interleave.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    return !benchmark::ReportUnrecognizedArguments(count, args.data());
}
