/*
 * Builds a throwaway program folder for one test, writes and reads files in it, and makes draw
 * histories to load. The constructor lays out the folders and may copy the shipped tree into them;
 * text goes through writeLines, which encodes it and hands it to writeBytes. loadHistory joins the
 * parts: it points the state at the folder and writes the draw file before loaddata reads it.
 */
#include "support/temp_program.h"

#include "core/draw_loader.h"
#include "core/shared_state.h"
#include "platform/text_file.h"
#include "support/shipped_history.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <random>

namespace xylp::test {

namespace {
void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = to + u'/' + rel;
        // QFile::copy makes no folders, so the file's own one has to exist first.
        QDir().mkpath(QFileInfo(dst).path());
        QFile::copy(src, dst);
    }
}
}  // namespace

TempProgramFolder::TempProgramFolder(bool copyShipped)
{
    QDir d(dir_.path());
    for (const char* sub : {"data", "MATRIX/S6", "MATRIX/fl", "picture", "temp", "tzh", "pf", "ycsz"})
        d.mkpath(QString::fromLatin1(sub));
    if (copyShipped) copyTree(shippedProgramFolder(), dir_.path());
}

void TempProgramFolder::writeBytes(const QString& relative, const QByteArray& bytes) const
{
    const QString p = file(relative);
    QDir().mkpath(QFileInfo(p).path());
    QFile f(p);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}

void TempProgramFolder::writeLines(const QString& relative, const QStringList& lines, bool finalNewline) const
{
    QString text = lines.join(QStringLiteral("\r\n"));
    // An empty list writes an empty file, not one blank line.
    if (finalNewline && !lines.isEmpty()) text += QStringLiteral("\r\n");
    writeBytes(relative, TextFile::encode(text));
}

QByteArray TempProgramFolder::readBytes(const QString& relative) const
{
    QFile f(file(relative));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList sampleDrawLines(int count, unsigned seed)
{
    std::mt19937 gen(seed);
    QStringList out;
    int year = 2003, no = 0;
    for (int i = 0; i < count; ++i) {
        // A year holds draws 001 to 153: with count 154 the last line is 2004001.
        if (++no > 153) {
            ++year;
            no = 1;
        }
        std::vector<int> balls(33);
        for (int k = 0; k < 33; ++k) balls[k] = k + 1;
        std::shuffle(balls.begin(), balls.end(), gen);
        // The first six of a shuffled 1 to 33 are distinct; sorting just these puts them in the
        // rising order the line lists them in.
        std::sort(balls.begin(), balls.begin() + 6);
        QString line = QStringLiteral("%1%2").arg(year).arg(no, 3, 10, QLatin1Char('0'));
        for (int k = 0; k < 6; ++k) line += QStringLiteral(" %1").arg(balls[k], 2, 10, QLatin1Char('0'));
        line += QStringLiteral(" %1").arg(int(gen() % 16) + 1, 2, 10, QLatin1Char('0'));
        out << line;
    }
    return out;
}

void loadHistory(SharedState& s, const TempProgramFolder& folder, const QStringList& lines)
{
    s.program_folder = folder.path();
    folder.writeLines(QStringLiteral("data/data_ssq.txt"), lines);
    loaddata(s, QStringLiteral("99999"));
}

}  // namespace xylp::test
