// Replaces a draw file as the update does, in a process that may write files up to a given size
// only: the system kills it (SIGXFSZ) in the middle of writing a larger file, so the replacement is
// cut off at that very point. Run by the history-update test.
//   history_replace_probe <draw file> <downloaded file> <file size limit in bytes>
#include "core/history_update.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
#ifndef _WIN32
#include <sys/resource.h>
#endif

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: history_replace_probe <draw file> <downloaded file> <file size limit>\n", stderr);
        return 2;
    }
#ifdef _WIN32
    // Windows limits no file size of a process: the test that runs this probe is Linux-only.
    std::fputs("history_replace_probe: no file size limit on this system\n", stderr);
    return 3;
#else
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    const rlim_t limit = std::strtoull(argv[3], nullptr, 10);
    const rlimit fileSize{limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
        std::perror("setrlimit");
        return 2;
    }
    xylp::replaceDrawHistory(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    return 0;
#endif
}
