// The start acting on the journal of an upgrade ended midway, at the journal's bounds: as many files
// as a journal may name (kMaxPlacingJournalFiles), each 35 folders deep, every one swapped, so that
// the start puts back each old file (200 files in the smoke run). What is timed is what the start
// does: reading and checking the journal, looking at every file it names, and the undoing.
#include "bench_smoke.h"
#include "upgrader/package_install.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kDepth = 35;

// The program folder: each target's old file kept under its second name, its new file in place,
// and the journal of the course.
bool prepare(const QString& folder, int files)
{
    QString deep;
    for (int level = 0; level < kDepth; ++level) deep += QStringLiteral("%1/").arg(QChar(u'a' + level % 26));
    xylp::PlacingJournal journal;
    journal.phase = xylp::PlacingPhase::Swapping;
    for (int i = 0; i < files; ++i) {
        // A few hundred files a folder, as libraries and plugins lie.
        const QString target = QStringLiteral("%1%2/f%3.dll").arg(deep).arg(i / 400).arg(i);
        journal.files.push_back({target, target + QStringLiteral(".0123abcd.new"), target + QStringLiteral(".0123abcd.old"), 0x6644});
    }
    const QDir root(folder);
    const QByteArray oldDigest = QCryptographicHash::hash("old", QCryptographicHash::Sha256).toHex(),
                     newDigest = QCryptographicHash::hash("new", QCryptographicHash::Sha256).toHex();
    for (xylp::PlacingEntry& e : journal.files) {
        if (!root.mkpath(QFileInfo(root.filePath(e.target)).path())) return false;
        QFile old(root.filePath(e.kept)), fresh(root.filePath(e.target));
        if (!old.open(QIODevice::WriteOnly) || old.write("old") != 3 || !fresh.open(QIODevice::WriteOnly) || fresh.write("new") != 3) return false;
        // (What the course named before it acted: the bytes of both, and which file the new one is.)
        const xylp::FileIdentity id = xylp::fileIdentity(fresh.fileName(), xylp::Follow::None);
        e.size = e.oldSize = 3;
        e.oldDigest = oldDigest;
        e.newDigest = newDigest;
        e.newFile = QStringLiteral("%1:%2").arg(id.volume).arg(id.index);
    }
    const QByteArray text = xylp::placingJournalText(journal);
    if (text.size() > xylp::kMaxPlacingJournalBytes) return false;
    root.mkpath(QStringLiteral("temp"));
    QFile out(xylp::placingJournalPath(folder));
    return out.open(QIODevice::WriteOnly) && out.write(text) == text.size();
}

}  // namespace

static void BM_UndoAJournalAtItsBounds(benchmark::State& st)
{
    const int files = benchSize(xylp::kMaxPlacingJournalFiles, 200);
    for (auto _ : st) {
        st.PauseTiming();
        // (Made and removed outside the time taken.)
        auto dir = std::make_unique<QTemporaryDir>();
        if (!prepare(dir->path(), files)) {
            st.SkipWithError("the folder could not be prepared");
            break;
        }
        st.ResumeTiming();
        const QStringList left = xylp::finishInterruptedPlacing(dir->path());
        st.PauseTiming();
        if (!left.isEmpty() || xylp::placingInterrupted(dir->path())) {
            static std::string why;
            why = "the journal was not acted on whole: " + left.join(u'\n').left(300).toStdString();
            st.SkipWithError(why.c_str());
            break;
        }
        dir.reset();
        st.ResumeTiming();
    }
    st.counters["files"] = files;
}
BENCHMARK(BM_UndoAJournalAtItsBounds)->Unit(benchmark::kMillisecond)->Iterations(1);
