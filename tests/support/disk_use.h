// What a test can measure of the files and memory a piece of the program uses (Linux; elsewhere
// the measures read 0).
#pragma once

#include <QByteArray>
#include <QString>

namespace xylp::test {

// The size of the largest file below folder, counting the files this process holds open there,
// also those without a name (an unnamed temporary file that a folder walk never sees).
qint64 largestFileWritten(const QString& folder);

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
