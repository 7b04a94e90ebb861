// A thread of the program's own that matched regular expressions (a folder listed by name filters
// too) ends cleanly: nothing of Qt's per-thread state is torn down from freed memory at its end.
#include "platform/ui/program_conventions.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#ifdef _WIN32
#include <windows.h>
#endif

namespace xylp::test {
namespace {

#ifdef _WIN32
// The access faults raised on any thread while one lives; each is passed on as before (a fault
// in a thread's end callbacks is passed over by Wine, and the process goes on).
class AccessFaults {
public:
    AccessFaults() : handler_(AddVectoredExceptionHandler(1, &AccessFaults::seen)) {}
    ~AccessFaults() { RemoveVectoredExceptionHandler(handler_); }
    AccessFaults(const AccessFaults&) = delete;
    AccessFaults& operator=(const AccessFaults&) = delete;
    int count() const { return count_; }

private:
    static LONG CALLBACK seen(EXCEPTION_POINTERS* fault)
    {
        if (fault->ExceptionRecord->ExceptionCode == EXCEPTION_ACCESS_VIOLATION) ++count_;
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* handler_;
    static inline std::atomic<int> count_ = 0;
};
#endif

TEST(ThreadEnd, AThreadThatMatchedPatternsEndsCleanly)
{
    const QTemporaryDir folder;
    for (const char* name : {"upgrade-run-Ab12Cd", "Qt6Core.dll", "notes.txt"}) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << name;
    }
#ifdef _WIN32
    const AccessFaults faults;
#endif
    // Many threads, each ending while this one keeps the heap busy (as a program's main thread
    // does): memory freed too early at a thread's end is soon another's.
    for (int round = 0; round < 40; ++round) {
        std::atomic<void*> handle = nullptr;  // the thread's own, to wait for its very end
        QStringList matched;
        const std::unique_ptr<QThread> thread(QThread::create([&] {
#ifdef _WIN32
            HANDLE own = nullptr;
            DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &own, SYNCHRONIZE, FALSE, 0);
            handle = own;
#endif
            const QRegularExpression copy(QStringLiteral("^upgrade-run-[A-Za-z0-9]{6}$"));
            for (const QString& name : QDir(folder.path()).entryList({QStringLiteral("*.dll"), QStringLiteral("upgrade-run-??????")}, QDir::Files))
                if (copy.match(name).hasMatch() || name.endsWith(QLatin1String(".dll"))) matched << name;
        }));
        thread->start();
        // (QThread::wait() returns before the thread's end callbacks have run: the thread's handle
        // is signalled only after them. The bound is one on a hang.)
        const QDeadlineTimer bound(60000);
        ASSERT_TRUE(thread->wait(bound));
#ifdef _WIN32
        ASSERT_NE(handle.load(), nullptr);
        while (WaitForSingleObject(handle.load(), 0) == WAIT_TIMEOUT) {
            ASSERT_FALSE(bound.hasExpired()) << "a thread did not end";
            QStringList busy;
            for (int i = 0; i < 64; ++i) busy << QString::number(i);
        }
        CloseHandle(handle.load());
#endif
        EXPECT_EQ(matched, QStringList({QStringLiteral("Qt6Core.dll"), QStringLiteral("upgrade-run-Ab12Cd")}));
    }
#ifdef _WIN32
    EXPECT_EQ(faults.count(), 0) << "a thread faulted as it ended";
#endif
}

// The MinGW build matches without Qt's JIT unless the user's environment says otherwise: a setting
// of the user's own stands, and elsewhere nothing is set.
TEST(ThreadEnd, TheJitIsOffOnlyWhereTheUserSaidNothing)
{
    const QByteArray name = "QT_ENABLE_REGEXP_JIT";
    const bool wasSet = qEnvironmentVariableIsSet(name.constData());
    const QByteArray was = qgetenv(name.constData());
#ifdef __MINGW32__
    const QByteArray unsetBecomes = "0";
#else
    const QByteArray unsetBecomes;
#endif
    const struct {
        bool set;
        QByteArray value, after;
    } cases[] = {{false, {}, unsetBecomes}, {true, "1", "1"}, {true, "0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set ? c.value.toStdString() : "unset");
        if (c.set) qputenv(name.constData(), c.value);
        else qunsetenv(name.constData());
        matchPatternsWithoutJit();
        EXPECT_EQ(qgetenv(name.constData()), c.after);
    }
    if (wasSet) qputenv(name.constData(), was);
    else qunsetenv(name.constData());
}

}  // namespace
}  // namespace xylp::test
