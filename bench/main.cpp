// The main of every benchmark program that needs no set-up of its own: Google Benchmark's main,
// except that a benchmark that reported an error makes the program exit with 1.
#include "run_benchmarks.h"

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    return xylp::runBenchmarks().status;
}
