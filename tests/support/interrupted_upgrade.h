// An upgrade of a program folder ended midway, as a process killed there leaves it.
#pragma once

#include "upgrader/package_install.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace xylp::test {

// Puts newBytes at relative in folder (which holds the old file) as an upgrade does, and ends the
// course once the file is swapped: the new file at its path, the old one kept beside it, the
// journal in temp/ (or after `steps` steps: 1 written, 2 kept, 3 swapped).
inline void endAnUpgradeOnceSwapped(const QString& folder, const QString& relative, const QByteArray& newBytes, int steps = 3)
{
    const PlacingCut cut(steps);
    QString message;
    const bool done = putFilesInPlace(folder, {}, {{QStringLiteral("new"), relative, newBytes.size()}},
                                      [&](const std::vector<StagedFile>& staged, QString*, QString*) {
                                          QFile out(staged.at(0).path);
                                          return out.open(QIODevice::NewOnly) && out.write(newBytes) == newBytes.size() &&
                                                 out.flush() && placingGoesOn();
                                      },
                                      &message);
    ASSERT_FALSE(done);
    ASSERT_TRUE(cut.ended());
}

}  // namespace xylp::test
