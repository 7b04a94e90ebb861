// A fresh program folder in a temporary directory for one test: data/, MATRIX/, picture/ and the
// work folders, optionally with the shipped files copied in.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace xylp {
struct SharedState;
}

namespace xylp::test {

class TempProgramFolder {
public:
    // copyShipped: copy the repository's program/ tree (draw file, MATRIX, picture) into it.
    explicit TempProgramFolder(bool copyShipped = false);
    QString path() const { return dir_.path(); }
    QString file(const QString& relative) const { return dir_.path() + u'/' + relative; }
    // Writes lines joined by CR LF (GBK) to a file below the folder.
    void writeLines(const QString& relative, const QStringList& lines, bool finalNewline = true) const;
    void writeBytes(const QString& relative, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// Draw lines "YYYYNNN r1 r2 r3 r4 r5 r6 b" made from a fixed seed, count of them, draw numbers
// rising from 2003001.
QStringList sampleDrawLines(int count, unsigned seed = 7);

// Writes `lines` as the draw file of `folder` and loads every draw of it into `s`, whose program
// folder it becomes.
void loadHistory(SharedState& s, const TempProgramFolder& folder, const QStringList& lines);

}  // namespace xylp::test
