/*
 * Turns files into text and text into files: bytes without a byte-order mark are taken as GBK,
 * those with one as UTF-8 or UTF-16. Reading by lines goes through forEachLine(), which cuts the
 * raw bytes with LineReader and decodes each line by itself, except for UTF-16, which is decoded
 * whole and then split. Text is written without a mark through ReplacingFile, whose commit() gives
 * the outcome; appendLines() instead adds to the file in place. TextFileWriter gathers its output
 * in a buffer between open() and commit().
 */
#include "platform/text_file.h"

#include "platform/conventions.h"
#include "platform/replace_file.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif

namespace xylp {

namespace {
void setError(QString* error, const QString& path, const QString& cause)
{
    // Both arguments go in with one arg() call, so a "%2" within the path is not taken for a
    // placeholder.
    if (error) *error = QStringLiteral("%1: %2").arg(shownPath(path), cause);
}

// The first CR or LF at or after from, or size when there is none.
template <typename Char>
qsizetype findLineEnd(const Char* text, qsizetype size, qsizetype from)
{
    for (qsizetype i = from; i < size; ++i)
        if (text[i] == Char('\r') || text[i] == Char('\n')) return i;
    return size;
}

// The length of the line end at `at`: 2 for CR LF, 1 for LF or a lone CR.
template <typename Char>
qsizetype lineEndLength(const Char* text, qsizetype size, qsizetype at)
{
    // `at` must be the index of a CR or LF. A CR in the last position counts as 1, so a caller
    // with more bytes to come must read them first.
    return text[at] == Char('\r') && at + 1 < size && text[at + 1] == Char('\n') ? 2 : 1;
}
}  // namespace

namespace {
#ifdef _WIN32
// GBK is code page 936 of the Windows API, present on every Windows (Qt built without ICU has no
// "GBK" codec). Bytes that are not GBK decode as the API's replacement character; a character GBK
// cannot hold encodes as "?". Texts pass in pieces the API's int sizes hold.
constexpr UINT gbkCodePage = 936;
// 268,435,456 units: even at two bytes a character, the encoded size of a piece still fits an int.
constexpr qsizetype apiPiece = 1 << 28;

QByteArray encodeGbk(const QString& text)
{
    QByteArray out;
    for (qsizetype from = 0; from < text.size();) {
        qsizetype n = std::min(apiPiece, text.size() - from);
        if (from + n < text.size() && text.at(from + n - 1).isHighSurrogate()) --n;  // keep a pair whole
        const auto* chars = reinterpret_cast<LPCWCH>(text.utf16() + from);
        // The first call, without an output buffer, only measures; the second fills exactly the
        // room added to out.
        const int size = WideCharToMultiByte(gbkCodePage, 0, chars, int(n), nullptr, 0, nullptr, nullptr);
        const qsizetype at = out.size();
        out.resize(at + size);
        WideCharToMultiByte(gbkCodePage, 0, chars, int(n), out.data() + at, size, nullptr, nullptr);
        from += n;
    }
    return out;
}

class GbkDecoder
{
public:
    QString decode(QByteArrayView bytes) const
    {
        QString out;
        for (qsizetype from = 0; from < bytes.size();) {
            qsizetype n = std::min(apiPiece, bytes.size() - from);
            if (from + n < bytes.size()) {
                // End the piece after a line end (never part of a two-byte character) where it has one.
                const qsizetype lf = QByteArrayView(bytes.data() + from, n).lastIndexOf('\n');
                if (lf >= 0) n = lf + 1;
            }
            const char* data = bytes.data() + from;
            const int size = MultiByteToWideChar(gbkCodePage, 0, data, int(n), nullptr, 0);
            const qsizetype at = out.size();
            out.resize(at + size);
            MultiByteToWideChar(gbkCodePage, 0, data, int(n), reinterpret_cast<LPWSTR>(out.data() + at), size);
            from += n;
        }
        return out;
    }
};
#else
QByteArray encodeGbk(const QString& text)
{
    QStringEncoder enc("GBK");
    // A Qt without this codec falls back to the local 8-bit encoding, as GbkDecoder does, so both
    // directions agree.
    if (!enc.isValid()) return text.toLocal8Bit();
    return enc.encode(text);
}

class GbkDecoder
{
public:
    QString decode(QByteArrayView bytes)
    {
        if (!codec_.isValid()) return QString::fromLocal8Bit(bytes);
        return codec_.decode(bytes);
    }

private:
    // Stateless, so half a character at the end of one line does not spill into the next line
    // decoded.
    QStringDecoder codec_{"GBK", QStringConverter::Flag::Stateless};
};
#endif

// Bytes below 0x80 mean the same in ASCII and GBK, so plain ASCII skips the codec.
QString decodeWith(GbkDecoder& gbk, QByteArrayView bytes)
{
    bool ascii = true;
    for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) return QString::fromLatin1(bytes);
    return gbk.decode(bytes);
}
}  // namespace

QByteArray TextFile::encode(const QString& text) { return encodeGbk(text); }

// Looks for no byte-order mark: bytes that may start with one belong in decodeFile().
QString TextFile::decode(QByteArrayView bytes)
{
    GbkDecoder gbk;
    return decodeWith(gbk, bytes);
}

namespace {
// The byte-order mark a file starts with, if any.
enum class Mark { None, Utf8, Utf16Le, Utf16Be };

// The head may be shorter than a mark, or empty; it then matches none and counts as unmarked.
Mark markOf(QByteArrayView head)
{
    if (head.startsWith("\xEF\xBB\xBF")) return Mark::Utf8;
    if (head.startsWith("\xFF\xFE")) return Mark::Utf16Le;
    if (head.startsWith("\xFE\xFF")) return Mark::Utf16Be;
    return Mark::None;
}

qsizetype markLength(Mark mark) { return mark == Mark::None ? 0 : mark == Mark::Utf8 ? 3 : 2; }

// The decoder of the text after the mark: GBK when there is none.
class MarkDecoder
{
public:
    explicit MarkDecoder(Mark mark) : mark_(mark)
    {
        if (mark == Mark::Utf8) utf_ = QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        if (mark == Mark::Utf16Le) utf_ = QStringDecoder(QStringConverter::Utf16LE, QStringConverter::Flag::Stateless);
        if (mark == Mark::Utf16Be) utf_ = QStringDecoder(QStringConverter::Utf16BE, QStringConverter::Flag::Stateless);
    }
    QString decode(QByteArrayView bytes) { return mark_ == Mark::None ? gbk_.decode(bytes) : QString(utf_.decode(bytes)); }

private:
    Mark mark_;
    GbkDecoder gbk_;
    // Left without an encoding when there is no mark; decode() then uses gbk_ instead.
    QStringDecoder utf_;
};

// Hands each line of the text to take until it returns false.
void eachLineOf(QStringView text, const std::function<bool(QStringView)>& take)
{
    const char16_t* chars = text.utf16();
    const qsizetype size = text.size();
    // A line end closes a line and opens none: "a\r\nb\n" gives "a" and "b", "\n\n" gives two
    // empty lines, and an empty text gives none.
    for (qsizetype from = 0; from < size;) {
        const qsizetype end = findLineEnd(chars, size, from);
        if (!take(text.mid(from, end - from))) return;
        if (end == size) break;
        from = end + lineEndLength(chars, size, end);
    }
}
}  // namespace

QString TextFile::decodeFile(QByteArrayView bytes)
{
    const Mark mark = markOf(bytes);
    const QByteArrayView text = bytes.sliced(markLength(mark));
    if (mark == Mark::None) return decode(text);
    return MarkDecoder(mark).decode(text);
}

QStringList TextFile::splitLines(const QString& text)
{
    QStringList lines;
    eachLineOf(text, [&](QStringView line) {
        lines << line.toString();
        return true;
    });
    return lines;
}

// Returns true also when take stops the reading early; false means the file could not be opened or
// read, and take may have had some lines by then. The view handed to take lasts only for that
// call, since its storage is reused or temporary: what is to be kept must be copied.
bool TextFile::forEachLine(const QString& path, const std::function<bool(QStringView)>& take, QString* error)
{
    QFile f(path);
    auto failed = [&] {
        setError(error, path, f.errorString());
        return false;
    };
    if (!f.open(QIODevice::ReadOnly)) return failed();
    const Mark mark = markOf(f.peek(3));
    // Cutting at single bytes would split characters here: U+4E0A holds the byte 0x0A. In GBK and
    // UTF-8 the bytes of CR and LF never occur inside a longer character, so LineReader can cut
    // those before decoding.
    if (mark == Mark::Utf16Le || mark == Mark::Utf16Be) {
        // Its line ends are two bytes each: read whole, then split.
        const QString text = decodeFile(f.readAll());
        if (f.error() != QFileDevice::NoError) return failed();
        eachLineOf(text, take);
        return true;
    }
    // peek() left the mark unread; it is skipped here so that it does not become part of the first
    // line.
    if (f.skip(markLength(mark)) != markLength(mark)) return failed();
    MarkDecoder decoder(mark);
    LineReader reader(f);
    QByteArrayView bytes;
    QString plain;  // reused for the lines of plain ASCII, which are nearly all
    while (reader.next(&bytes)) {
        bool ascii = true;
        for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (ascii) plain = QLatin1StringView(bytes);
        if (!take(ascii ? QStringView(plain) : QStringView(decoder.decode(bytes)))) return true;
    }
    if (reader.failed()) return failed();
    return true;
}

// ---- LineReader ----

LineReader::LineReader(QIODevice& device, qsizetype pieceSize) : device_(device), pieceSize_(std::max<qsizetype>(pieceSize, 1)) {}

// start_ is where the next line begins, and scanned_ how far the search for its end has come. Take
// pieces "ab\r" and "\ncd": the CR at 2 ends the bytes, so scanned_ stays at 2 and more is read;
// then "ab" is handed out and start_ moves to 4. "cd" follows once a read has found the end. The
// view points into buffer_ and is good until the next call.
bool LineReader::next(QByteArrayView* line)
{
    for (;;) {
        // After a failed read the unfinished line is held back, so a cut-off line never passes for
        // a whole one.
        if (failed_) return false;
        const char* bytes = buffer_.constData();
        const qsizetype size = buffer_.size();
        const qsizetype end = findLineEnd(bytes, size, scanned_);
        // A CR that ends the bytes read so far may be the first half of a CR LF.
        const bool whole = end < size && (end + 1 < size || bytes[end] == '\n' || atEnd_);
        // The second case is a last line without a line end; when the text ends with one, start_
        // equals size and no empty line follows.
        if (whole || (atEnd_ && start_ < size)) {
            *line = QByteArrayView(bytes + start_, end - start_);
            start_ = scanned_ = end < size ? end + lineEndLength(bytes, size, end) : size;
            return true;
        }
        if (atEnd_) return false;
        scanned_ = end;
        readPiece();
    }
}

// Drops the lines already handed out and moves both positions back by as much, so the buffer holds
// little more than the current line and one piece.
void LineReader::readPiece()
{
    buffer_.remove(0, start_);
    scanned_ -= start_;
    start_ = 0;
    const qsizetype kept = buffer_.size();
    // Room at least doubles when it runs out, so a very long line is not copied anew for every
    // piece.
    if (buffer_.capacity() < kept + pieceSize_) buffer_.reserve(std::max(2 * kept, kept + pieceSize_));
    buffer_.resize(kept + pieceSize_);
    const qint64 got = device_.read(buffer_.data() + kept, pieceSize_);
    // Cut back to what really arrived; an error gives -1 and leaves the kept bytes alone. A read
    // of 0 bytes counts as the end.
    buffer_.resize(kept + std::max<qint64>(got, 0));
    if (got <= 0) {
        atEnd_ = true;
        failed_ = got < 0;
    }
}

bool TextFile::readText(const QString& path, QString* text, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        setError(error, path, f.errorString());
        return false;
    }
    *text = decodeFile(f.readAll());
    if (f.error() != QFileDevice::NoError) {
        setError(error, path, f.errorString());
        return false;
    }
    return true;
}

// Lines are gathered aside, so *lines keeps its old content when the reading fails partway.
bool TextFile::readLines(const QString& path, QStringList* lines, QString* error)
{
    QStringList read;
    if (!forEachLine(path, [&](QStringView line) { read << line.toString(); return true; }, error))
        return false;
    *lines = std::move(read);
    return true;
}

bool TextFile::writeText(const QString& path, const QString& text, QString* error)
{
    ReplacingFile f(path);
    if (!f.open(error)) return false;
    f.write(encode(text));
    return f.commit(error);
}

// Every line gets a CR LF, the last one too, so splitLines() gives back the same count: "a" and ""
// become "a\r\n\r\n". An empty list makes an empty file.
bool TextFile::writeLines(const QString& path, const QStringList& lines, QString* error)
{
    QString text;
    for (const QString& l : lines) {
        text += l;
        text += QStringLiteral("\r\n");
    }
    return writeText(path, text, error);
}

bool TextFile::appendLines(const QString& path, const QStringList& lines, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        setError(error, path, f.errorString());
        return false;
    }
    QString text;
    for (const QString& l : lines) text += l + QStringLiteral("\r\n");
    const QByteArray bytes = encode(text);
    // A short write counts as a failure too, though part of the lines may then be in the file.
    if (f.write(bytes) != bytes.size()) {
        setError(error, path, f.errorString());
        return false;
    }
    return true;
}

// ---- TextFileWriter ----

TextFileWriter::TextFileWriter() = default;

TextFileWriter::~TextFileWriter() = default;

// Starts afresh: text left in the buffer from an earlier file is dropped. path_ is set even when
// opening fails, so that commit() can name the file.
bool TextFileWriter::open(const QString& path, QString* error)
{
    path_ = path;
    buffer_.clear();
    file_ = std::make_unique<ReplacingFile>(path);
    if (file_->open(error)) return true;
    file_.reset();
    return false;
}

void TextFileWriter::write(const QString& text)
{
    bool ascii = true;
    for (QChar c : text) ascii = ascii && c.unicode() < 0x80;
    buffer_ += ascii ? text.toLatin1() : TextFile::encode(text);
    // Passed on at 1 MiB (1,048,576 bytes), so many small writes cost few calls and the buffer
    // stays bounded while a file is open.
    if (buffer_.size() >= (1 << 20)) flush();
}

// The bytes go in unencoded, so they must be ASCII; length rules, and no terminating zero is
// needed.
void TextFileWriter::writeAscii(const char* text, qsizetype length)
{
    buffer_.append(text, length);
    if (buffer_.size() >= (1 << 20)) flush();
}

void TextFileWriter::endLine()
{
    writeAscii("\r\n", 2);
}

void TextFileWriter::flush()
{
    if (!file_ || buffer_.isEmpty()) return;
    file_->write(buffer_);  // a failure shows at commit()
    buffer_.clear();
}

// Good for one call after each open(): it lets go of the file whatever the outcome, so a second
// call reports that none is open.
bool TextFileWriter::commit(QString* error)
{
    if (!file_) {
        setError(error, path_, QStringLiteral("文件没有打开"));
        return false;
    }
    // Must come before the file's own commit, or the last bytes, short of 1 MiB, would be missing.
    flush();
    const bool ok = file_->commit(error);  // fails after any failed write
    file_.reset();
    return ok;
}

}  // namespace xylp
