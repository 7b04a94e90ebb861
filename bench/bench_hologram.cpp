// The hologram's step 1 (all 1,107,568 combinations as records of 50 bytes, 55.4 MB, through the
// safe replacement) against a plain write of the same bytes; the pick over every height (91..658)
// against one enumeration of all combinations with their weighted values.
#include "core/shared_state.h"
#include "reduction/combinations.h"
#include "reduction/hologram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Fixture shared by the list and plain-write benchmarks, so both write to the same folder.
// Settings get a temporary directory of their own, apart from the program folder.
struct Folder {
    QTemporaryDir dir, settings;
    xylp::SharedState state;
    QString folder;
    Folder()
    {
        state.program_folder = dir.path();
        state.settings = xylp::SettingsStore(settings.path());
        QDir(dir.path()).mkdir(QStringLiteral("temp"));
        // Comes last because it takes the state, which by now must hold the program folder and
        // settings, with temp already made.
        folder = xylp::establishHologramFolder(state);
    }
    static Folder& get()
    {
        // Built on the first call, which each benchmark makes before its timed loop, so the setup
        // is not measured.
        static Folder f;
        return f;
    }
};

void BM_HologramList(benchmark::State& st)
{
    Folder& f = Folder::get();
    for (auto _ : st) benchmark::DoNotOptimize(xylp::writeHologramList(f.state, f.folder).count);
    st.SetBytesProcessed(st.iterations() * xylp::kHologramCombinations * xylp::kHologramRecordLength);
}
BENCHMARK(BM_HologramList)->Unit(benchmark::kMillisecond);

void BM_PlainWriteSameBytes(benchmark::State& st)
{
    Folder& f = Folder::get();
    const qint64 bytes = xylp::kHologramCombinations * xylp::kHologramRecordLength;
    QByteArray block(1 << 20, 'x');
    for (auto _ : st) {
        // Leaving scope closes the file, so each pass also times flushing Qt's buffer, then
        // truncates and starts over.
        QFile out(f.folder + QStringLiteral("/plain.bin"));
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // With 55,378,400 bytes, 52 full blocks leave 852,448 for a shorter last write; left then
        // turns negative and ends the loop.
        for (qint64 left = bytes; left > 0; left -= block.size()) out.write(block.constData(), std::min<qint64>(left, block.size()));
    }
    st.SetBytesProcessed(st.iterations() * bytes);
}
BENCHMARK(BM_PlainWriteSameBytes)->Unit(benchmark::kMillisecond);

void BM_ShowdataWholeRange(benchmark::State& st)
{
    // The bounds are the weighted values of 1..6 (1+4+9+16+25+36 = 91) and 28..33
    // (28+58+90+124+160+198 = 658).
    for (auto _ : st) benchmark::DoNotOptimize(xylp::showdata(91, 658).size());
}
BENCHMARK(BM_ShowdataWholeRange)->Unit(benchmark::kMillisecond);

void BM_EnumerateWeightedValues(benchmark::State& st)
{
    for (auto _ : st) {
        long long sum = 0;
        int c[6] = {1, 2, 3, 4, 5, 6};
        // The body runs before the first advance, so 1..6 is counted too.
        do sum += c[0] + 2 * c[1] + 3 * c[2] + 4 * c[3] + 5 * c[4] + 6 * c[5];
        while (xylp::nextCombination(c, 6, 33));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EnumerateWeightedValues)->Unit(benchmark::kMillisecond);

}  // namespace
