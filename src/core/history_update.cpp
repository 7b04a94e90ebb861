/*
 * Builds the address and texts of the history download and swaps the draw file for the downloaded
 * one. The replacement reads and checks the download, compares its draw count with that of the
 * current file, writes the backup and only then the draw file; a failure at one step ends it with
 * a reason. File contents are written back as bytes and decoded only for the checks.
 */
#include "core/history_update.h"

#include "core/conventions.h"
#include "core/draw_history_check.h"
#include "core/vendor.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace xylp {

namespace {

QString withoutPointZero(QString text) { return text.remove(QStringLiteral(".0")); }

QString fileError(const QString& path, const QString& cause)
{
    return shownPath(path) + QStringLiteral("：") + cause;
}

bool readBytes(const QString& path, QByteArray* bytes, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = fileError(path, f.errorString());
        return false;
    }
    *bytes = f.readAll();
    if (f.error() != QFileDevice::NoError) {
        *error = fileError(path, f.errorString());
        return false;
    }
    return true;
}

// Writes a new file and renames it over path only when it is whole.
bool replaceBytes(const QString& path, const QByteArray& bytes, QString* error)
{
    ReplacingFile f(path);
    if (!f.open(error)) return false;
    f.write(bytes);  // a failure shows at commit()
    return f.commit(error);
}

const QByteArray kUtf8Mark("\xEF\xBB\xBF");

}  // namespace

QString sizeText(qint64 n)
{
    if (n < 1024) return QString::number(n) + u'b';
    if (n < 1048576) return QString::number(n / 1024) + u'k';
    // Whole kilobytes are taken first, then one decimal: 1228800 bytes are 1200k, and 1200 / 1024
    // = 1.17 shows as "1.2M", while 2097152 bytes show as "2M".
    if (n < 536870912) return withoutPointZero(QString::number(double(n / 1024) / 1024.0, 'f', 1)) + u'M';
    // From 512M up the unit is G, so the smallest value shown is "0.5G". The English locale is
    // fixed to give a comma between thousands whatever the system's settings.
    QLocale grouped(QLocale::English);
    return withoutPointZero(grouped.toString(double(n / 1048576) / 1024.0, 'f', 1)) + u'G';
}

QString progressText(double fraction, qint64 bytes)
{
    return QString::number(roundHalfEven(fraction * 100.0)) + QStringLiteral("% of ") + sizeText(bytes);
}

QString drawHistoryUrl(const QString& vendorAddress)
{
    QUrl url(vendorUrl(vendorAddress, QStringLiteral("/ssq/data_ssq.txt")));
    url.setScheme(QStringLiteral("https"));
    return url.toString();
}

QString drawBackupPath(const QString& drawFile)
{
    // completeBaseName drops only the last suffix: "a.b.txt" becomes "a.b.bak".
    const QFileInfo info(drawFile);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".bak");
}

HistoryReplace replaceDrawHistory(const QString& drawFile, const QString& downloaded)
{
    HistoryReplace result;
    // Every return goes through here, so the download is removed on success as well as on refusal;
    // an empty reason goes with success.
    auto finish = [&](const QString& reason) {
        QFile::remove(downloaded);
        result.reason = reason;
        return result;
    };

    QByteArray fresh;
    QString error;
    if (!readBytes(downloaded, &fresh, &error)) return finish(error);
    // Dropped from the bytes themselves, so the mark does not reach the new draw file either.
    if (fresh.startsWith(kUtf8Mark)) fresh.remove(0, kUtf8Mark.size());
    const DrawHistoryCheck check = checkDrawHistory(TextFile::splitLines(TextFile::decodeFile(fresh)));
    if (!check.ok) return finish(QStringLiteral("下载的文件不是开奖数据，") + check.reason);

    QByteArray old;
    const bool hadOld = QFileInfo::exists(drawFile);
    if (hadOld && !readBytes(drawFile, &old, &error)) return finish(error);
    const int current = countDraws(TextFile::splitLines(TextFile::decodeFile(old)));
    if (check.draws < current)
        return finish(QStringLiteral("下载的文件只有%1期开奖数据，少于现有数据文件的%2期开奖数据")
                          .arg(check.draws)
                          .arg(current));

    const QString backup = drawBackupPath(drawFile);
    // The backup comes first: if it cannot be written, the draw file has not been touched yet.
    if (hadOld && !replaceBytes(backup, old, &error)) return finish(error);
    if (!replaceBytes(drawFile, fresh, &error)) return finish(error);
    result.replaced = true;
    result.draws = check.draws;
    if (hadOld) result.backup = shownPath(QFileInfo(backup).dir().dirName() + u'/' + QFileInfo(backup).fileName());
    return finish(QString());
}

QStringList historyReplaceLog(const HistoryReplace& outcome)
{
    if (!outcome.replaced) return {QStringLiteral("数据文件未改动：") + outcome.reason};
    QStringList lines{QStringLiteral("数据文件已更新，共%1期").arg(outcome.draws)};
    if (!outcome.backup.isEmpty()) lines << QStringLiteral("原数据文件已保存为") + outcome.backup;
    return lines;
}

}  // namespace xylp
