// A close request sent the way another program sends it: from a thread of its own.
#pragma once

#include "platform/close_channel.h"

#include <QString>
#include <future>

namespace xylp::test {

// The listening channel answers from its own thread's event loop. A Windows pipe hands the
// request over only once the listener reads it, so a request sent from the listener's thread
// would wait for itself; the caller runs the event loop (QSignalSpy::wait, QTest::qWait) while the
// request is on its way, then takes the result. It waits for the answer as long as the upgrade
// program does: a listener busy in a dialog on a loaded machine answers after seconds.
inline std::future<bool> requestCloseFromElsewhere(const QString& title, const QString& programFolder,
                                                   int timeoutMs = CloseChannel::kAnswerBoundMs)
{
    return std::async(std::launch::async, [=] { return CloseChannel::requestClose(title, programFolder, timeoutMs); });
}

}  // namespace xylp::test
