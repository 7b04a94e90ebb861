/*
 * Turns the current ticket file into a numbered text report or an xlsx workbook. When there are
 * records, both writers read the file twice: countTicketsInFile first adds up the tickets, because
 * their number and price stand above the list, then a second pass in order writes the entries. One
 * record can count as several tickets, so the total may exceed the last number in the list. Both
 * name the draw after the last known one, and hand back the path and any error in a
 * TicketOutputResult.
 */
#include "reduction/ticket_output.h"

#include "platform/conventions.h"
#include "platform/date_text.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"
#include "reduction/ticket_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <cstring>
#include <xlsxwriter.h>

namespace xylp {

namespace {

// Blue numbers of a record: the non-empty items after "+", split at single blanks.
int blueItems(QByteArrayView text)
{
    // Searching bytes is enough here: the second byte of a GBK character is 0x40 or higher, so it
    // can be neither "+" nor a blank.
    const qsizetype plus = text.indexOf('+');
    if (plus < 0) return 0;
    int items = 0;
    bool inItem = false;
    for (char c : text.sliced(plus + 1)) {
        const bool blank = c == ' ';
        // An item is counted at its first character, so runs of blanks add nothing: " 07 08" after
        // the "+" gives 2.
        if (!blank && !inItem) ++items;
        inItem = !blank;
    }
    return items;
}

QString outputFileCause(const QString& path, const QString& cause)
{
    return QStringLiteral("%1: %2").arg(shownPath(path), cause);
}

}  // namespace

QString nextDrawNumber(const SharedState& state)
{
    const QString current = state.drawNumberText(state.last_draw_index).trimmed();
    bool ok = false;
    const long long n = current.toLongLong(&ok);
    // A last draw of "24099" gives "24100"; a text that is not a number, or an empty one, gives
    // "1".
    return QString::number(ok ? n + 1 : 1);
}

// Adds up the tickets in the first count records, or gives -1 when the file cannot be opened or
// read. A count of zero or less gives 0 without touching the file, so callers must tell 0 from -1.
long long countTicketsInFile(const QString& path, long long count)
{
    if (count <= 0) return 0;
    TicketFileReader reader;
    if (!reader.open(path)) return -1;
    reader.seekRecord(1);
    long long tickets = 0;
    QByteArrayView text;
    for (long long t = 1; t <= count; ++t) {
        if (!reader.next(&text)) {
            if (reader.readFailed()) return -1;
            // A record beyond the end of the file is taken as an empty text and still counts as
            // one ticket below.
            text = {};
        }
        // Each blue number makes a ticket of its own with the same reds: "01 02 03 04 05 06 + 07
        // 08" counts as 2. A record without blues counts as 1.
        tickets += std::max(1, blueItems(text));
    }
    return tickets;
}

// ---- text report ----

QString ticketTextReportPath(const SharedState& state) { return state.path(QStringLiteral("tzh/Temp_data.txt")); }

TicketOutputResult writeTicketTextReport(const SharedState& state, const TextReportOptions& options,
                                         const GenerationProgress& progress)
{
    TicketOutputResult r;
    r.path = ticketTextReportPath(state);
    const long long count = state.ticket_count;
    if (count <= 0) {
        // Without tickets the report becomes an empty file. The empty flag is set whether or not
        // that write succeeds, so written has to be looked at separately.
        r.empty = true;
        r.written = TextFile::writeText(r.path, QString(), &r.error);
        return r;
    }
    // Counting comes before the report is opened, so an unreadable ticket file returns without
    // starting a new report.
    const long long tickets = countTicketsInFile(state.ticket_file_path, count);
    if (tickets < 0) {
        r.error = outputFileCause(state.ticket_file_path, QStringLiteral("投注文件无法读取"));
        return r;
    }
    TicketFileReader reader;
    if (!reader.open(state.ticket_file_path, &r.error)) return r;
    TextFileWriter out;
    if (!out.open(r.path, &r.error)) return r;

    QString picked;
    for (int n : options.tickedReds) picked += QString::number(n) + u' ';
    out.writeLine(QString(30, u' ') + QStringLiteral("《") + kProductTitle + QStringLiteral("》 投注结果 "));
    out.endLine();
    out.writeLine(QStringLiteral("彩票名称:") + state.lottery_type_name);
    out.endLine();
    out.writeLine(QStringLiteral("投注期号:") + nextDrawNumber(state) + QStringLiteral(" 期"));
    out.endLine();
    out.writeLine(QStringLiteral("产生时间:") + dateTimeText(options.when));
    out.endLine();
    out.writeLine(QStringLiteral("所选号码:") + picked);
    out.endLine();
    out.writeLine(QStringLiteral("投注数量:%1 注,投注金额:%2 元").arg(tickets).arg(tickets * kTicketPrice));
    out.endLine();
    out.endLine();
    out.writeLine(QStringLiteral("投注清单"));
    out.endLine();
    out.endLine();

    const int perLine = std::max(1, options.perLine);
    // The padding comes from the digits of count, not of the current number, and is the same for
    // each entry: 1234 records give 10 - 4 = 6 blanks, and ten digits or more give none.
    const QByteArray pad(std::max(0, 10 - int(QString::number(count).size())), ' ');
    // At least one blank follows a ticket, so neighbours on a line stay apart even with a gap of
    // zero or less; a gap of 3 gives 4 blanks.
    const QByteArray after(1 + std::max(0, options.gap), ' ');
    progress.range(0, int(std::min<long long>(count, INT32_MAX)));
    // Limits the progress calls to about 200: 1000 records report at every 5th, while fewer than
    // 400 report at each one. The last record reports in any case.
    const long long step = std::max<long long>(1, count / 200);
    reader.seekRecord(1);
    QByteArrayView text;
    long long lines = 0;
    for (long long t = 1; t <= count; ++t) {
        // An entry without a record keeps its number with an empty text, so the list still runs up
        // to count.
        if (!reader.next(&text)) text = {};
        const QByteArray number = QByteArray::number(t);
        out.writeAscii(number.constData(), number.size());
        out.writeAscii(" : ", 3);
        out.writeAscii(pad.constData(), pad.size());
        out.write(decodeTicketText(text));
        out.writeAscii(after.constData(), after.size());
        if (t % perLine == 0) {
            out.endLine();
            // An empty line follows every five full lines: with 2 tickets per line, that is after
            // tickets 10, 20 and so on.
            if (++lines % 5 == 0) out.endLine();
        }
        if (t % step == 0 || t == count) progress.value(int(t));
    }
    out.endLine();  // ends an unfinished line of tickets, or is the empty line
    out.writeLine(QStringLiteral("<END>"));
    out.endLine();
    r.written = out.commit(&r.error);
    return r;
}

// ---- spreadsheet ----

QString ticketSpreadsheetPath(const SharedState& state)
{
    // The same lottery and draw give the same path, so a repeated export replaces the earlier
    // workbook.
    return state.path(QStringLiteral("temp/") +
                      cleanFileName(state.lottery_type_name + nextDrawNumber(state) + QStringLiteral("投注结果.xlsx")));
}

namespace {

// One workbook in constant-memory mode: rows are written in order and leave memory at once.
class Workbook {
public:
    Workbook(const QString& path, const QString& tempFolder)
        : path_(codePagePath(path)), tmp_(codePagePath(tempFolder))
    {
        lxw_workbook_options options = {};
        // In this mode the library lets go of a row once a later one is begun, so cells must be
        // written row by row from the top; going back to an earlier row would lose them.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = tmp_.data();
        // Lifts the 4 GiB limit of the plain ZIP format that an xlsx file is packed in.
        options.use_zip64 = LXW_TRUE;
        book_ = workbook_new_opt(path_.constData(), &options);
        if (book_) {
            left_ = workbook_add_format(book_);
            format_set_align(left_, LXW_ALIGN_LEFT);
        }
    }
    ~Workbook()
    {
        // Covers the early returns, where close() was not reached. close() sets book_ to null
        // because workbook_close frees the workbook, and a second call would use freed memory.
        if (book_) workbook_close(book_);
    }
    bool ok() const { return book_ && left_; }

    // A new sheet, every column left-aligned.
    bool addSheet(const QString& name)
    {
        const QByteArray utf8 = name.toUtf8();
        sheet_ = workbook_add_worksheet(book_, utf8.constData());
        if (!sheet_) return false;
        // Columns 0 to 12 are the same width that merged() spans for the heading lines.
        worksheet_set_column(sheet_, 0, 12, LXW_DEF_COL_WIDTH, left_);
        return true;
    }
    void merged(lxw_row_t row, const QString& text)
    {
        worksheet_merge_range(sheet_, row, 0, row, 12, text.toUtf8().constData(), left_);
    }
    void text(lxw_row_t row, lxw_col_t col, const char* utf8) { worksheet_write_string(sheet_, row, col, utf8, left_); }
    // A ticket item (GBK bytes); an empty item leaves its cell empty.
    void text(lxw_row_t row, lxw_col_t col, QByteArrayView item)
    {
        if (item.isEmpty()) return;
        // The item is a view into a record and has no terminating zero, which the library needs,
        // so ASCII items are copied here. The size test leaves one byte for the zero; anything
        // longer or not ASCII is decoded to UTF-8 instead.
        char buffer[kTicketRecordLength + 1];
        bool ascii = true;
        for (char c : item) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii && item.size() < qsizetype(sizeof buffer)) {
            std::memcpy(buffer, item.data(), size_t(item.size()));
            buffer[item.size()] = 0;
            text(row, col, buffer);
        } else {
            text(row, col, decodeTicketText(item).toUtf8().constData());
        }
    }
    void number(lxw_row_t row, lxw_col_t col, double v) { worksheet_write_number(sheet_, row, col, v, left_); }

    // Closes the workbook, which writes the file. An error text when that failed.
    QString close()
    {
        const lxw_error e = workbook_close(book_);
        book_ = nullptr;
        return e == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(e));
    }

private:
    QByteArray path_, tmp_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* left_ = nullptr;
};

// Labels in the column order of the ticket rows: the record number, six reds, then the first blue.
const char* const kHeader[8] = {"序号", "第1位", "第2位", "第3位", "第4位", "第5位", "第6位", "蓝球"};

}  // namespace

TicketOutputResult writeTicketSpreadsheet(const SharedState& state, const SpreadsheetOptions& options,
                                          const GenerationProgress& progress)
{
    TicketOutputResult r;
    r.path = ticketSpreadsheetPath(state);
    const long long count = state.ticket_count;
    const QString tempFolder = QFileInfo(r.path).path();
    if (!QFileInfo(tempFolder).isDir()) {
        r.error = outputFileCause(r.path, QStringLiteral("文件夹不存在"));
        return r;
    }
    const long long tickets = countTicketsInFile(state.ticket_file_path, count);
    TicketFileReader reader;
    // With no records the reader stays closed and the workbook gets only its heading. When
    // counting failed, open() is not tried and r.error is still empty, which is why the next line
    // fills in a message.
    if (tickets < 0 || (count > 0 && !reader.open(state.ticket_file_path, &r.error))) {
        if (r.error.isEmpty()) r.error = outputFileCause(state.ticket_file_path, QStringLiteral("投注文件无法读取"));
        return r;
    }
    // The workbook is written beside its target and renamed over it when whole. The library opens
    // its files by names in the system's code page, which need not hold the workbook's name: it
    // writes under a plain name. A replacement that fails keeps the new workbook as <target>.part.
    const QString partial = r.path + QStringLiteral(".part");
    // Clears what an earlier failed replacement left, so that the rename at the end finds the name
    // free.
    QFile::remove(partial);
    const QString writing = QFileInfo(r.path).absolutePath() + QStringLiteral("/xylp-workbook-%1.tmp")
                                                                    .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
    // Declared outside the block that holds the workbook, so on an early return the workbook is
    // closed first and its file removed afterwards. The other way round, closing would write the
    // file again.
    auto dropWriting = qScopeGuard([&] { QFile::remove(writing); });
    {
        Workbook book(writing, tempFolder);
        const QString sheetName = nextDrawNumber(state);
        if (!book.ok() || !book.addSheet(sheetName)) {
            r.error = outputFileCause(r.path, QStringLiteral("无法建立工作簿"));
            return r;
        }
        book.merged(0, QStringLiteral("以下投注结果由《") + kProductTitle + QStringLiteral("》软件提供"));
        book.merged(1, kProductTitle + u' ' + state.version_text);
        book.merged(2, QStringLiteral("投注结果仅供参考"));
        book.merged(3, QStringLiteral("彩票名称 期号：") + state.lottery_type_name + u' ' + sheetName + QStringLiteral(" 期"));
        book.merged(4, QStringLiteral("投注注数：%1注，%2元").arg(tickets).arg(tickets * kTicketPrice));
        book.merged(5, QStringLiteral("产生时间：") + dateTimeText(options.when));
        book.merged(6, QStringLiteral(" "));
        // At least 2 rows, so that a later sheet has room for its header and one record; with
        // less, no record would ever fit.
        const long long perSheet = std::max<long long>(2, options.rowsPerSheet);
        lxw_row_t row = 7;  // 0-based: the header row 8
        auto header = [&book](lxw_row_t at) {
            for (lxw_col_t c = 0; c < 8; ++c) book.text(at, c, kHeader[c]);
        };
        header(row);
        int sheet = 1;
        progress.range(0, int(std::min<long long>(count, INT32_MAX)));
        const long long step = std::max<long long>(1, count / 200);
        reader.seekRecord(1);
        QByteArrayView text;
        for (long long t = 1; t <= count; ++t) {
            if (!reader.next(&text)) text = {};
            // Row numbers start at 0, so a sheet ends at row perSheet - 1. With 65536 rows the
            // first sheet holds records in rows 8 to 65535, which is 65528, and later ones in rows
            // 1 to 65535, which is 65535. Their names run "24100(2)", "24100(3)".
            if (++row >= perSheet) {
                if (!book.addSheet(QStringLiteral("%1(%2)").arg(sheetName).arg(++sheet))) {
                    r.error = outputFileCause(r.path, QStringLiteral("无法建立工作表"));
                    return r;
                }
                header(0);
                row = 1;
            }
            // An empty record leaves its whole row blank, number included, but the row is still
            // used up.
            if (!text.isEmpty()) {
                book.number(row, 0, double(t));
                // The red part split at single blanks as it stands: items 0..5 are the reds. The
                // blue part split the same way starts with the empty item before the blank after
                // "+", so its item 1 is the first blue.
                const qsizetype plus = text.indexOf('+');
                const QByteArrayView reds = plus < 0 ? text : text.first(plus);
                qsizetype start = 0;
                for (lxw_col_t c = 1; c <= 6; ++c) {
                    // After the last item start is one past the end: "01 02" has size 5 and start
                    // becomes 6, so the loop stops before sliced() gets a position out of range. A
                    // start equal to the size is still valid and gives an empty item.
                    if (start > reds.size()) break;
                    qsizetype end = reds.indexOf(' ', start);
                    if (end < 0) end = reds.size();
                    book.text(row, c, reds.sliced(start, end - start));
                    start = end + 1;
                }
                if (plus >= 0) {
                    const QByteArrayView blues = text.sliced(plus + 1);
                    const qsizetype first = blues.indexOf(' ');
                    if (first >= 0) {
                        qsizetype end = blues.indexOf(' ', first + 1);
                        if (end < 0) end = blues.size();
                        // For "+ 07 08" the blue part is " 07 08": first is 0, end is 3, and the
                        // slice of 2 bytes from 1 is "07".
                        book.text(row, 7, blues.sliced(first + 1, end - first - 1));
                    }
                }
            }
            if (t % step == 0 || t == count) progress.value(int(t));
        }
        // Closed by hand rather than by the destructor, because only this way does an error in
        // writing the file reach the result. It also has to happen before the file is renamed.
        r.error = book.close();
        if (!r.error.isEmpty()) {
            r.error = outputFileCause(r.path, r.error);
            return r;
        }
    }
    // The old workbook stays until the new one takes its place; a failure keeps both.
    QString cause;
    if (!replaceFile(writing, r.path, &cause)) {
        // Dismissed first, or the guard would delete the only copy of the new workbook. If the
        // rename to .part fails too, the file stays under its working name, and the message names
        // whichever one exists.
        dropWriting.dismiss();
        const QString kept = QFile::rename(writing, partial) ? partial : writing;
        r.error = cause + QStringLiteral("\n新的工作簿保留为 ") + shownPath(kept);
        return r;
    }
    r.written = true;
    return r;
}

}  // namespace xylp
