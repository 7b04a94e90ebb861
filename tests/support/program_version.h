// The program's version as the build made it (xylp_version.h, from the top CMakeLists.txt), so that
// no test spells a version of its own.
#pragma once

#include "xylp_version.h"

#include <QString>

namespace xylp::test {

// "major.minor.revision" of the build, each field moved by the steps given (a newer or an older
// version than the running one).
inline QString programVersion(int majorStep = 0, int minorStep = 0, int revisionStep = 0)
{
    return QStringLiteral("%1.%2.%3").arg(XYLP_VERSION_MAJOR + majorStep).arg(XYLP_VERSION_MINOR + minorStep).arg(XYLP_VERSION_REVISION + revisionStep);
}

// The version as the captions show it: "<major>.<minor>.<revision> Build:<build number>".
inline QString programVersionText() { return QStringLiteral(XYLP_VERSION_TEXT); }

}  // namespace xylp::test
