// The online update of the draw history: the address of the published history, the texts of the
// update's log and progress label, and the checked replacement of the draw file by a download.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace xylp {

// Size text of a byte count: "512b", "12k", "1.5M", "2M", "1,024G" (no blank before the unit).
QString sizeText(qint64 bytes);

// The progress label: the fraction done as a whole percentage, " of " and the size text of the
// byte count ("45% of 1.2M").
QString progressText(double fraction, qint64 bytes);

// The published draw history on the vendor's server: always over https, whatever scheme the
// address setting names, at /ssq/data_ssq.txt below the address.
QString drawHistoryUrl(const QString& vendorAddress);

// The backup kept beside the draw file: data_ssq.txt -> data_ssq.bak.
QString drawBackupPath(const QString& drawFile);

struct HistoryReplace {
    bool replaced = false;
    int draws = 0;   // draws of the new file
    QString backup;  // where the old file was kept ("data/data_ssq.bak"), when there was one
    QString reason;  // why the draw file was left as it was
};

// Replaces drawFile by the downloaded file when every line of it is a draw, its draw numbers rise
// and it holds no fewer draws than drawFile, whose draws are counted by countDraws (every
// well-formed line in any order; a comment, a repeated or a bad line is not one). A UTF-8 byte-order mark before the download is not part of
// it. The old file is kept as the backup first; both writes go through a temporary file and a
// rename, so an interruption leaves each file whole, old or new. Otherwise drawFile stays byte for
// byte as it was and reason says why. The download is removed.
HistoryReplace replaceDrawHistory(const QString& drawFile, const QString& downloaded);

// The lines the update's log shows for the outcome of a replacement.
QStringList historyReplaceLog(const HistoryReplace& outcome);

}  // namespace xylp
