// What a test can measure of the files and memory a piece of the program uses (on Windows the
// memory figures come from the process counters; a file held open without a name is Linux's only).
#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>

namespace xylp::test {

// The size of the largest file below folder, counting the files this process holds open there,
// also those without a name (an unnamed temporary file that a folder walk never sees).
qint64 largestFileWritten(const QString& folder);

// Who may do what with a file or folder. On Windows it is read from the file's access list, which
// QFileInfo consults only when asked to.
QFileDevice::Permissions filePermissions(const QString& path);

// A field of /proc/self/status in bytes ("VmHWM", "VmPeak", "VmSize", "VmRSS").
qint64 memoryStatus(const char* field);
// Starts a new peak of the resident size (VmHWM) at the present resident size; false where the
// system does not allow it.
bool restartResidentPeak();

// Content made of `size` copies of 'x': what HttpServer sends for madeUpBytes = size.
QByteArray madeUpBody(qint64 size);
// bytes compressed as a gzip stream (what a server sends with "Content-Encoding: gzip").
QByteArray gzipped(const QByteArray& bytes);

}  // namespace xylp::test
