// The prize check over every ticket of 33 reds (1,107,568 records) with one blue and with all 16
// blues, against a plain sequential read of the same file in the same run; the text report and the
// spreadsheet of all 1,107,568 records against a plain write of as many bytes.
#include "core/shared_state.h"
#include "reduction/candidate_generation.h"
#include "reduction/prize_check.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_output.h"
#include "bench_smoke.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Tickets of all 33 reds with one blue (a few in the smoke run).
const int kReds = benchSize(33, 8);
const long long kAllTickets = benchSize(1107568LL, 28LL);

// Ticket files made once per run: all reds with blue 01, and with blues 01..16.
struct Tickets {
    QTemporaryDir dir;
    xylp::SharedState state;
    QString oneBlue, allBlues;
    Tickets()
    {
        state.program_folder = dir.path();
        for (const char* sub : {"temp", "tzh"}) QDir(dir.path()).mkdir(QString::fromLatin1(sub));
        std::vector<int> reds, blues;
        for (int n = 1; n <= kReds; ++n) reds.push_back(n);
        for (int n = 1; n <= 16; ++n) blues.push_back(n);
        xylp::generateFromPads(state, reds, blues, QString());
        allBlues = dir.path() + QStringLiteral("/ALL16.RND");
        QFile::rename(xylp::tempTicketFilePath(state), allBlues);
        xylp::generateFromPads(state, reds, {1}, QString());
        oneBlue = xylp::tempTicketFilePath(state);
    }
    static Tickets& get()
    {
        static Tickets t;
        return t;
    }
};

const xylp::DrawnNumbers kDraw{{5, 9, 14, 21, 27, 33}, 7};

std::array<double, 7> amounts()
{
    std::array<QString, 6> texts;
    for (int i = 0; i < 6; ++i) texts[size_t(i)] = QString::fromUtf8(xylp::kPrizeTableDefaults[size_t(i)].amount);
    return xylp::readPrizeAmounts(texts);
}

void BM_PrizeCheck(benchmark::State& st)
{
    Tickets& t = Tickets::get();
    const QString& file = st.range(0) == 1 ? t.oneBlue : t.allBlues;
    xylp::PrizeCheck check;
    for (auto _ : st) {
        check.run(file, kAllTickets, kDraw, amounts());
        benchmark::DoNotOptimize(check.winning_ticket_count());
    }
    st.counters["winners"] = double(check.winning_ticket_count());
    st.SetBytesProcessed(st.iterations() * QFileInfo(file).size());
}
BENCHMARK(BM_PrizeCheck)->Arg(1)->Arg(16)->Unit(benchmark::kMillisecond);

void BM_PlainSequentialRead(benchmark::State& st)
{
    const QString& file = Tickets::get().oneBlue;
    QByteArray block(1 << 20, 0);
    for (auto _ : st) {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        qint64 total = 0, got = 0;
        while ((got = f.read(block.data(), block.size())) > 0) total += got;
        benchmark::DoNotOptimize(total);
    }
    st.SetBytesProcessed(st.iterations() * QFileInfo(file).size());
}
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

void BM_TextReport(benchmark::State& st)
{
    Tickets& t = Tickets::get();
    t.state.ticket_file_path = t.oneBlue;
    t.state.ticket_count = kAllTickets;
    qint64 bytes = 0;
    for (auto _ : st) {
        xylp::writeTicketTextReport(t.state, {});
        bytes = QFileInfo(xylp::ticketTextReportPath(t.state)).size();
    }
    st.SetBytesProcessed(st.iterations() * bytes);
}
BENCHMARK(BM_TextReport)->Unit(benchmark::kMillisecond);

void BM_Spreadsheet(benchmark::State& st)
{
    Tickets& t = Tickets::get();
    t.state.ticket_file_path = t.oneBlue;
    t.state.ticket_count = kAllTickets;
    qint64 bytes = 0;
    for (auto _ : st) {
        xylp::writeTicketSpreadsheet(t.state, {});
        bytes = QFileInfo(xylp::ticketSpreadsheetPath(t.state)).size();
    }
    st.counters["file_MB"] = double(bytes) / 1e6;
}
BENCHMARK(BM_Spreadsheet)->Unit(benchmark::kMillisecond);

// A plain write of as many bytes as the text report holds.
void BM_PlainWrite(benchmark::State& st)
{
    Tickets& t = Tickets::get();
    t.state.ticket_file_path = t.oneBlue;
    t.state.ticket_count = kAllTickets;
    xylp::writeTicketTextReport(t.state, {});
    const qint64 bytes = QFileInfo(xylp::ticketTextReportPath(t.state)).size();
    QByteArray block(1 << 20, 'x');
    const QString path = t.dir.path() + QStringLiteral("/plain.txt");
    for (auto _ : st) {
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 left = bytes; left > 0; left -= block.size()) f.write(block.constData(), std::min<qint64>(left, block.size()));
    }
    st.SetBytesProcessed(st.iterations() * bytes);
}
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond);

}  // namespace
