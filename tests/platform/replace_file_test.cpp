// Every replacement of a user's file goes through one helper: the new file takes the old one's
// place in one step, and a replacement that fails leaves the old file whole and nothing else.
#include "core/history_update.h"
#include "platform/replace_file.h"
#include "platform/text_file.h"
#include "support/temp_program.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#ifdef _WIN32
#include <QFileInfo>
#include <atomic>
#include <thread>
#else
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// <windows.h>, which another test of the same batch may include first, makes ReplaceFile a macro
// (ReplaceFileW): the suite keeps its own name.
#ifdef ReplaceFile
#undef ReplaceFile
#endif

namespace xylp::test {
namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

QByteArray draws(int count, unsigned seed) { return (sampleDrawLines(count, seed).join("\r\n") + "\r\n").toLatin1(); }

// The events the folder saw for one name: 'D' deleted, 'T' something moved to the name, 'F' moved
// away from it, 'C' created. A reader of the name finds nothing between a 'D' or 'F' and the next 'T'.
#ifdef _WIN32
// Windows: a reader looks for the name without pause while the file is replaced; 'D' when it ever
// found nothing there, else 'T'.
class FolderWatch {
public:
    FolderWatch(const QString& folder, const QString& name)
        : path_(folder + u'/' + name), reader_([this] {
              while (!stop_)
                  if (!QFileInfo::exists(path_)) missing_ = true;
          })
    {
    }
    ~FolderWatch() { stopReading(); }
    QByteArray events()
    {
        stopReading();
        return missing_ ? "D" : "T";
    }

private:
    void stopReading()
    {
        stop_ = true;
        if (reader_.joinable()) reader_.join();
    }
    QString path_;
    std::atomic<bool> stop_{false}, missing_{false};
    std::thread reader_;
};
#else
class FolderWatch {
public:
    FolderWatch(const QString& folder, const QString& name) : name_(QFile::encodeName(name))
    {
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(fd_, 0);
        EXPECT_GE(inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO), 0);
    }
    ~FolderWatch() { ::close(fd_); }
    QByteArray events()
    {
        QByteArray seen;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t n;
        while ((n = ::read(fd_, buffer, sizeof buffer)) > 0) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(at);
                if (e->len > 0 && QByteArray(e->name) == name_)
                    seen += (e->mask & IN_DELETE) ? 'D' : (e->mask & IN_MOVED_TO) ? 'T' : (e->mask & IN_MOVED_FROM) ? 'F' : 'C';
                at += sizeof(inotify_event) + e->len;
            }
        }
        return seen;
    }

private:
    QByteArray name_;
    int fd_ = -1;
};
#endif

struct Writer {
    const char* name;
    QString file;  // the target's name in the folder
    // Writes fresh over the target; false with error when it fails.
    std::function<bool(const QString& folder, const QByteArray& fresh, QString* error)> replace;
};

std::vector<Writer> writers()
{
    return {
        {"replaceFile", QStringLiteral("workbook.xlsx"),
         [](const QString& folder, const QByteArray& fresh, QString* error) {
             const QString finished = folder + QStringLiteral("/workbook.xlsx.new");
             writeAll(finished, fresh);
             const bool done = replaceFile(finished, folder + QStringLiteral("/workbook.xlsx"), error);
             QFile::remove(finished);  // kept by a failure for its caller
             return done;
         }},
        {"the text file writer", QStringLiteral("scheme.txt"),
         [](const QString& folder, const QByteArray& fresh, QString* error) {
             return TextFile::writeText(folder + QStringLiteral("/scheme.txt"), TextFile::decode(fresh), error);
         }},
        {"the long text file writer", QStringLiteral("tickets.txt"),
         [](const QString& folder, const QByteArray& fresh, QString* error) {
             TextFileWriter w;
             if (!w.open(folder + QStringLiteral("/tickets.txt"), error)) return false;
             w.writeAscii(fresh.constData(), fresh.size());
             return w.commit(error);
         }},
        {"the history update", QStringLiteral("data_ssq.txt"),
         [](const QString& folder, const QByteArray& fresh, QString* error) {
             const QString downloaded = folder + QStringLiteral("/../downloaded.txt");
             writeAll(downloaded, fresh);
             const HistoryReplace r = replaceDrawHistory(folder + QStringLiteral("/data_ssq.txt"), downloaded);
             *error = r.reason;
             return r.replaced;
         }},
    };
}

// The two ways a new file is made: with no name until it is whole, where the system allows it,
// and a named *.part file beside the target where it does not.
struct Path {
    const char* name;
    bool named;
};
constexpr Path paths[] = {{"an unnamed new file", false}, {"a named *.part file", true}};

// Calls check with each writer on each path and a folder "data" of a new temporary folder that
// holds the writer's file with the bytes `old`.
void forEachWriter(const QByteArray& old, const std::function<void(const Writer&, const QString& folder)>& check)
{
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        std::optional<NamedPartFiles> named;
        if (path.named) named.emplace();
        for (const Writer& w : writers()) {
            SCOPED_TRACE(w.name);
            QTemporaryDir root;
            const QString folder = root.filePath(QStringLiteral("data"));
            ASSERT_TRUE(QDir().mkpath(folder));
            writeAll(folder + u'/' + w.file, old);
            check(w, folder);
        }
    }
}

// The files of the folder but the history's backup.
QStringList filesBesideTheBackup(const QString& folder)
{
    QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    left.removeAll(QStringLiteral("data_ssq.bak"));
    return left;
}

// The new file is renamed over the old one: the folder never loses the name on the way (no
// "delete, then rename"), and nothing but the file (and the history's backup) is left.
TEST(ReplaceFile, TheOldFileIsReplacedInOneStep)
{
    const QByteArray old = draws(30, 1), fresh = draws(31, 2);
    forEachWriter(old, [&](const Writer& w, const QString& folder) {
        FolderWatch watch(folder, w.file);
        QString error;
        EXPECT_TRUE(w.replace(folder, fresh, &error)) << error.toStdString();
        EXPECT_EQ(watch.events(), "T") << "the target's name went missing on the way";
        EXPECT_EQ(readAll(folder + u'/' + w.file), fresh);
        EXPECT_EQ(filesBesideTheBackup(folder), QStringList({w.file}));
    });
}

// A replacement that fails leaves the old file as it was, says which file, and leaves no new file:
// one refused at once, and one whose new content could not be synced to the disk.
TEST(ReplaceFile, AFailedReplacementChangesNothing)
{
    const QByteArray old = draws(30, 1), fresh = draws(31, 2);
    for (const auto at : {ReplaceFileFailure::At::Start, ReplaceFileFailure::At::Sync}) {
        forEachWriter(old, [&](const Writer& w, const QString& folder) {
            SCOPED_TRACE(at == ReplaceFileFailure::At::Sync ? "failed sync" : "refused at once");
            const ReplaceFileFailure failure(QStringLiteral("device busy"), at);
            QString error;
            EXPECT_FALSE(w.replace(folder, fresh, &error));
            EXPECT_TRUE(error.endsWith(QStringLiteral(": device busy"))) << error.toStdString();
            EXPECT_TRUE(error.contains(w.file == u"data_ssq.txt" ? QStringLiteral("data_ssq") : w.file)) << error.toStdString();
            EXPECT_EQ(readAll(folder + u'/' + w.file), old);
            EXPECT_EQ(filesBesideTheBackup(folder), QStringList({w.file}));
        });
    }
}

// The replaced file keeps the permissions the user gave the old one, whichever writer replaces it
// (the workbook is written by its library and handed to replaceFile).
TEST(ReplaceFile, TheNewFileKeepsTheOldFilesMode)
{
#ifdef _WIN32
    GTEST_SKIP() << "POSIX permission bits: a Windows file has none";
#endif
    const QByteArray old = draws(30, 1), fresh = draws(31, 2);
    for (const mode_t mode : {mode_t(0600), mode_t(0755)}) {
        SCOPED_TRACE(mode == 0600 ? "mode 0600" : "mode 0755");
        forEachWriter(old, [&](const Writer& w, const QString& folder) {
            const QByteArray target = QFile::encodeName(folder + u'/' + w.file);
            ASSERT_EQ(::chmod(target.constData(), mode), 0);
            QString error;
            ASSERT_TRUE(w.replace(folder, fresh, &error)) << error.toStdString();
            struct stat st {};
            ASSERT_EQ(::stat(target.constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
        });
    }
}

// A new file that is written and then given up (not committed, or its writer gone without a
// commit) leaves the old file as it was and nothing beside it.
TEST(ReplaceFile, AnAbandonedWriteLeavesNothing)
{
    const QByteArray old = draws(30, 1), fresh = draws(31, 2);
    const std::function<void(const QString&)> abandon[] = {
        [&](const QString& target) {
            ReplacingFile f(target);
            ASSERT_TRUE(f.open());
            ASSERT_TRUE(f.write(fresh));
        },
        [&](const QString& target) {
            TextFileWriter w;
            ASSERT_TRUE(w.open(target));
            w.writeAscii(fresh.constData(), fresh.size());
        },
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        std::optional<NamedPartFiles> named;
        if (path.named) named.emplace();
        for (const auto& write : abandon) {
            QTemporaryDir root;
            const QString target = root.filePath(QStringLiteral("tickets.txt"));
            writeAll(target, old);
            write(target);
            EXPECT_EQ(readAll(target), old);
            EXPECT_EQ(QDir(root.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("tickets.txt")}));
        }
    }
}

}  // namespace
}  // namespace xylp::test
