// The version check of the start-up: the newest published version (data/ver.txt, three single
// digits separated by ".") against the program's own, and the files of the start-up downloads.
#pragma once

#include <QString>

namespace xylp {

struct SharedState;

// The number of a version file's text: characters 1, 3 and 5 joined into one number. A "." or a
// missing character 1 or 3 adds nothing; character 5 adds its digit, "0" when it is "." or missing.
// "2.3.0" -> 230, "" -> 0.
long long remoteVersionNumber(const QString& versionFileText);

// The program's own number: major, minor and revision joined (2.2.0 -> 220).
long long localVersionNumber(const SharedState& state);

// True when the version file's text names a newer version than the program's.
bool isNewerVersion(const QString& versionFileText, const SharedState& state);

// Files and addresses of the start-up.
QString versionFilePath(const SharedState& state);         // data/ver.txt
QString marqueeFilePath(const SharedState& state);         // data/pmd.txt
QString marqueeDownloadFolder(const SharedState& state);   // temp/
QString upgradeProgramPath(const SharedState& state);      // the upgrade program in the program folder
inline const QString kMarqueeFilePath = QStringLiteral("/ssq/pmd.txt");
inline const QString kVersionFilePath = QStringLiteral("/ssq/ver.txt");

}  // namespace xylp
