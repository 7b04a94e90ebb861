// Loading a 5,000-line draw file into the draw table.
#include "core/draw_loader.h"
#include "platform/text_file.h"

#include <QTemporaryDir>
#include <QDir>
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
