// Reads one entry of a zip file (a written workbook) for tests: stored or deflated entries.
#pragma once

#include <QByteArray>
#include <QString>

namespace xylp::test {

// The entry's uncompressed bytes; empty when the file or the entry is missing.
QByteArray zipEntry(const QString& zipPath, const QString& name);

}  // namespace xylp::test
