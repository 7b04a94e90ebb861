// Loading the draw file into the draw table: a 5,000-line file, and a file of about 100 MB of
// which the default count keeps the newest 499 draws.
#include "core/draw_loader.h"
#include "platform/text_file.h"
#include "bench_smoke.h"
#include "peak_memory.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

static void BM_LoadDrawFile(benchmark::State& st)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("data");
    QStringList lines;
    for (int i = 0; i < 5000; ++i)
        lines << QStringLiteral("%1%2 01 05 12 19 27 33 %3").arg(2000 + i / 153).arg(i % 153 + 1, 3, 10, QLatin1Char('0')).arg(i % 16 + 1, 2, 10, QLatin1Char('0'));
    xylp::TextFile::writeLines(dir.path() + "/data/data_ssq.txt", lines);
    xylp::SharedState s;
    s.program_folder = dir.path();
    const QString count = QString::number(st.range(0));
    for (auto _ : st) {
        auto r = xylp::loaddata(s, count);
        benchmark::DoNotOptimize(r);
    }
    st.counters["draws"] = s.draw_count;
}
BENCHMARK(BM_LoadDrawFile)->Arg(500)->Arg(5001)->Unit(benchmark::kMillisecond);

namespace {
// A program folder whose draw file holds about `bytes` of draw lines (1 MB in the smoke run),
// written a piece at a time, made once per program run.
struct LongDrawFile {
    QTemporaryDir dir;
    qint64 size = 0;
    int draws = 0;
    LongDrawFile()
    {
        QDir(dir.path()).mkpath("data");
        QFile f(dir.path() + "/data/data_ssq.txt");
        if (!f.open(QIODevice::WriteOnly)) return;
        const qint64 target = benchSize<qint64>(100LL << 20, 1LL << 20);
        QByteArray piece;
        while (size < target) {
            piece.clear();
            for (int k = 0; k < 10000; ++k, ++draws)
                piece += QByteArray::number(2003001 + draws) + " 03 09 12 20 27 33 " +
                         QByteArray::number(draws % 16 + 1).rightJustified(2, '0') + "\r\n";
            size += f.write(piece);
        }
    }
    static const LongDrawFile& get()
    {
        static const LongDrawFile file;
        return file;
    }
};
}  // namespace

// The start of the program on a long draw file: the count box's default keeps 499 draws. Reports
// the growth of the resident size while loading (Linux).
static void BM_LoadLongDrawFile(benchmark::State& st)
{
    const LongDrawFile& file = LongDrawFile::get();
    xylp::SharedState s;
    s.program_folder = file.dir.path();
    long long growth = 0, peak = 0;
    for (auto _ : st) {
        resetPeakMemory();
        const long long before = statusKb("VmRSS");
        const xylp::DrawLoadResult r = xylp::loaddata(s, QStringLiteral("500"));
        peak = statusKb("VmHWM");
        growth = std::max(growth, peak - before);
        if (r.linesInFile != file.draws || s.draw_count != 499 ||
            s.draw_table.text(0, 499) != QString::number(2003001 + file.draws - 1))
            st.SkipWithError("wrong draws loaded");
    }
    st.SetBytesProcessed(st.iterations() * file.size);
    st.counters["file_MB"] = double(file.size) / (1 << 20);
    st.counters["peak_rss_growth_kB"] = double(growth);
    st.counters["peak_rss_kB"] = double(peak);
}
BENCHMARK(BM_LoadLongDrawFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a start does with a long draw file: one load, which also finds what the start tells of the
// file (a file that falls, a missing or empty one); docs/PERFORMANCE.md gives the figure of the
// earlier start, which read the file four times.
static void BM_StartLoadOfLongDrawFile(benchmark::State& st)
{
    const LongDrawFile& file = LongDrawFile::get();
    xylp::SharedState s;
    s.program_folder = file.dir.path();
    for (auto _ : st) {
        xylp::loaddata(s, QStringLiteral("500"));
        if (!s.draw_file_problem.isEmpty() || s.draw_count != 499) st.SkipWithError("wrong draws loaded");
    }
    st.SetBytesProcessed(st.iterations() * file.size);
    st.counters["file_MB"] = double(file.size) / (1 << 20);
}
BENCHMARK(BM_StartLoadOfLongDrawFile)->Unit(benchmark::kMillisecond)->UseRealTime();
