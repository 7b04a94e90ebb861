/*
 * Moves tickets between the current ticket file and a text file. Saving copies records as raw
 * bytes through a buffer into a QSaveFile; importing checks each line and appends it to a
 * temporary ticket file. In both directions the result takes effect only at a final commit, so an
 * early return leaves the previous file in place.
 */
#include "reduction/ticket_text_file.h"

#include "core/conventions.h"
#include "platform/text_file.h"
#include "reduction/ticket_file.h"
#include "reduction/ticket_text.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace xylp {

namespace {
constexpr int kListedBadLines = 10;
// The buffer is written once it reaches this size; the extra 256 bytes reserved leave room for the
// line that crosses the limit.
constexpr qsizetype kWriteChunk = 1 << 20;

QString textFileCause(const QString& path, const QString& cause)
{
    return QStringLiteral("%1: %2").arg(shownPath(path), cause);
}
}  // namespace

QString proposedTicketFileName(const SharedState& state)
{
    const double next = state.draw_table.value(0, state.last_draw_index) + 1;
    return cleanFileName(state.lottery_type_name + plainText(next) + QStringLiteral("投注结果.txt"));
}

bool saveTicketTextFile(const SharedState& state, const QString& path, QString* error)
{
    // Returning without commit makes the QSaveFile discard what was written, so no failure path
    // has to clean up the target.
    auto failed = [&](const QString& cause) {
        if (error) *error = textFileCause(path, cause);
        return false;
    };
    TicketFileReader reader;
    QString why;
    if (!reader.openCurrent(state, &why)) {
        if (error) *error = why;
        return false;
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) return failed(out.errorString());

    QByteArray chunk;
    chunk.reserve(kWriteChunk + 256);
    long long written = 0;
    QByteArrayView text;
    reader.seekRecord(1);
    // The count is tested first, so records beyond ticket_count are not read.
    while (written < state.ticket_count && reader.next(&text)) {
        chunk += text;
        chunk += "\r\n";
        ++written;
        if (chunk.size() >= kWriteChunk) {
            if (out.write(chunk) != chunk.size()) return failed(out.errorString());
            chunk.clear();
        }
    }
    // A ticket file that ends early is refused as a whole: with 90 of 100 records readable,
    // nothing is saved and both numbers are reported.
    if (written < state.ticket_count) {
        out.cancelWriting();
        if (error) {
            *error = QStringLiteral("投注文件%1只能读出%2注，应有%3注")
                         .arg(shownPath(state.ticket_file_path))
                         .arg(written)
                         .arg(state.ticket_count);
        }
        return false;
    }
    // Writes the rest below one chunk. With no tickets it is empty, and an empty file is
    // committed.
    if (out.write(chunk) != chunk.size()) return failed(out.errorString());
    if (!out.commit()) return failed(out.errorString());
    return true;
}

QString TicketImportResult::message() const
{
    // An error outranks bad lines, since their count may be incomplete when reading stopped early.
    if (!error.isEmpty()) return QStringLiteral("投注结果没有导入。\n") + error;
    if (badLineCount == 0) return {};
    QString text = QStringLiteral("投注结果没有导入：文件中有%1行不是投注号码。\n").arg(badLineCount);
    text += badLines.join(u'\n');
    if (badLineCount > badLines.size()) text += QStringLiteral("\n……");
    return text;
}

TicketImportResult importTicketTextFile(SharedState& state, const QString& path)
{
    TicketImportResult r;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        r.error = textFileCause(path, in.errorString());
        return r;
    }
    TicketFileWriter w(tempTicketFilePath(state));
    if (!w.open()) {
        r.error = w.error();
        return r;
    }
    long long lineNo = 0;
    LineReader lines(in);
    QByteArrayView bytes;
    while (lines.next(&bytes)) {
        // Blank lines count too, so the reported number matches the line's place in the file.
        ++lineNo;
        const QString line = decodeTicketText(bytes);
        if (line.trimmed().isEmpty()) continue;
        const QString problem = bytes.size() > kTicketTextCapacity
                                    ? QStringLiteral("超过%1个字符").arg(kTicketTextCapacity)
                                    : ticketLineProblem(line);
        if (!problem.isEmpty()) {
            // Counts before comparing: the eleventh bad line raises the total but is not listed,
            // and message() then ends with "……".
            if (++r.badLineCount <= kListedBadLines)
                r.badLines << QStringLiteral("第%1行：%2").arg(lineNo).arg(problem);
            continue;
        }
        // After the first bad line nothing more is stored, but reading goes on to count the
        // others. The decoded text serves only the check; the original bytes are appended.
        if (r.badLineCount == 0 && !w.append(bytes) && w.failed()) break;
    }
    if (lines.failed()) {
        r.error = textFileCause(path, in.errorString());
        return r;
    }
    if (r.badLineCount > 0) return r;  // the writer is dropped: nothing changes
    const long long count = w.count();
    if (!w.commit()) {
        r.error = w.error();
        return r;
    }
    r.imported = true;
    r.count = count;
    // Shared state is switched last, once the file is committed, so path and count change
    // together.
    setCurrentTicketFile(state, w.targetPath(), count);
    return r;
}

}  // namespace xylp
