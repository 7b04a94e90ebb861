// Which copy an upgrade takes for the installed one (the installer's product, upgraded by the
// installer) and which for a copy unpacked from the zip (its files written in place): the folder the
// installer recorded, known by its identity however either path is written. And the check after
// the installer: each program file that is not the version's is put right, or named.
#include "platform/conventions.h"
#include "platform/file_acts.h"
#include "support/temp_program.h"
#include "upgrader/package_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

namespace xylp {
namespace {

// Makes link a link to the folder target; false where the system cannot (Windows without the right
// to make one).
bool linkFolder(const QString& target, const QString& link)
{
#ifdef _WIN32
    // (Wine answers that it made the link and makes none: a link is one only where it leads.)
    return CreateSymbolicLinkW(reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(link).utf16()),
                               reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(target).utf16()),
                               SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
           QFileInfo(link).isDir();
#else
    return QFile::link(target, link);
#endif
}

#ifdef _WIN32
// The other names Windows knows the folder at path by: its 8.3 short name (where the disk makes
// them), and under Wine its path through the Linux root (Z:\...\drive_c\users\...), as a user of
// the installed copy may start its programs.
QStringList otherSpellings(const QString& path)
{
    QStringList spellings;
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    if (const QString shortName = shortPathName(path); !shortName.isEmpty()) spellings << shortName;
    using UnixName = char* (*)(LPCWSTR);
    if (const auto unixName = reinterpret_cast<UnixName>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")))) {
        if (char* name = unixName(native.c_str())) {
            spellings << QStringLiteral("Z:") + QString::fromUtf8(name).replace(u'/', u'\\');
            HeapFree(GetProcessHeap(), 0, name);
        }
    }
    return spellings;
}
#endif

// The folder the installer recorded (as it writes it: native separators and a trailing one) and the
// folder the running program reports, each spelled as a user may meet it.
TEST(InstalledCopy, TheInstalledCopyIsItsFolderHoweverItIsWritten)
{
    const QTemporaryDir root;
    const QDir top(root.path());
    ASSERT_TRUE(top.mkpath("Programs/xylp_ssq") && top.mkpath("Desktop/xylp_ssq") && top.mkpath("Programs/xylp_ssq2"));
    const QString installed = top.filePath("Programs/xylp_ssq");
    const QString recorded = QDir::toNativeSeparators(installed) + QDir::separator();
    struct Case {
        QString folder;
        bool installed;
    };
    std::vector<Case> cases = {
        {installed, true},
        {QDir::toNativeSeparators(installed), true},
        {top.filePath("Desktop/../Programs/./xylp_ssq"), true},
        // Another folder: the zip unpacked elsewhere, beside it, or above it.
        {top.filePath("Desktop/xylp_ssq"), false},
        {top.filePath("Programs/xylp_ssq2"), false},
        {top.filePath("Programs"), false},
    };
    // A link to the folder, and a link to the folder beside it.
    const bool linked = linkFolder(installed, top.filePath("link")) && linkFolder(top.filePath("Desktop/xylp_ssq"), top.filePath("elsewhere"));
#ifndef _WIN32
    ASSERT_TRUE(linked);
#endif
    if (linked) cases.insert(cases.end(), {{top.filePath("link"), true}, {top.filePath("elsewhere"), false}});
#ifdef _WIN32
    cases.push_back({installed.toUpper(), true});
    for (const QString& spelling : otherSpellings(installed)) cases.push_back({spelling, true});
#else
    // Two folders whose names differ in letter case only are two folders here.
    ASSERT_TRUE(top.mkpath("programs/XYLP_SSQ"));
    cases.push_back({top.filePath("programs/XYLP_SSQ"), false});
#endif
    for (const Case& c : cases) {
        EXPECT_EQ(isInstalledFolder(recorded, c.folder), c.installed) << qPrintable(recorded + " | " + c.folder);
        // Either way round: the recorded folder may be the one spelled otherwise.
        EXPECT_EQ(isInstalledFolder(c.folder, installed), c.installed) << qPrintable(c.folder + " | " + installed);
    }
    // Nothing recorded: no copy is the installed one.
    EXPECT_FALSE(isInstalledFolder(QString(), installed));
    EXPECT_FALSE(isInstalledFolder(QStringLiteral(" "), installed));
}

// The version's files (sources elsewhere) and a folder left partly at another version: the files that
// differ, are missing or lie in a missing folder are put right, those that hold their bytes and every
// other file stay untouched.
struct RepairCase {
    test::TempProgramFolder folder;
    QTemporaryDir version;
    std::vector<ExpectedFile> expected;

    RepairCase()
    {
        const std::vector<std::pair<QString, QByteArray>> files = {
            {"xylp_ssq.exe", "program N+1"}, {"TavrelCoolButton.dll", "library N+1"}, {"platforms/qwindows.dll", "plugin"},
            {"data/ver.txt", "2.2.1"},       {"imageformats/qgif.dll", "gif"},         {"help.txt", ""}};
        for (size_t i = 0; i < files.size(); ++i) {
            const QString source = QDir(version.path()).filePath(QString::number(i));
            QFile out(source);
            EXPECT_TRUE(out.open(QIODevice::WriteOnly) && out.write(files[i].second) == files[i].second.size());
            expected.push_back({files[i].first, source});
        }
        folder.writeBytes("xylp_ssq.exe", "program N");           // left old
        folder.writeBytes("TavrelCoolButton.dll", "library N+1");  // the new one
        folder.writeBytes("platforms/qwindows.dll", "plugi");      // cut short
        folder.writeBytes("data/ver.txt", "2.2.1");
        folder.writeBytes("help.txt", "");
        // (imageformats/ is missing)
        folder.writeBytes("data/data_ssq.txt", "the user's history");
    }
};

// Every file and empty folder below folder with its bytes, by its path relative to folder.
QMap<QString, QByteArray> filesOf(const QString& folder)
{
    QMap<QString, QByteArray> files;
    for (const QFileInfo& f : QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (f.isDir()) {
            const auto inner = filesOf(f.filePath());
            for (auto it = inner.begin(); it != inner.end(); ++it) files.insert(f.fileName() + u'/' + it.key(), it.value());
            if (inner.isEmpty()) files.insert(f.fileName() + u'/', {});
            continue;
        }
        QFile file(f.filePath());
        files.insert(f.fileName(), file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

// The same as text, one "path: bytes" a line, for a readable comparison.
std::string shown(const QMap<QString, QByteArray>& files)
{
    QString text;
    for (auto it = files.begin(); it != files.end(); ++it) text += it.key() + QStringLiteral(": ") + QString::fromUtf8(it.value()) + u'\n';
    return text.toStdString();
}

TEST(InstalledCopy, AProgramFileLeftAtAnotherVersionIsPutRight)
{
    RepairCase c;
    // The folder as it must be afterwards: the version's files, and everything else as it was.
    QMap<QString, QByteArray> wanted = filesOf(c.folder.path());
    for (const ExpectedFile& e : c.expected) {
        QFile source(e.source);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        wanted.insert(e.relative, source.readAll());
    }
    QStringList repaired;
    QString message;
    ASSERT_TRUE(repairFiles(c.folder.path(), c.expected, &repaired, &message)) << qPrintable(message);
    EXPECT_EQ(repaired.join(u' ').toStdString(), "xylp_ssq.exe platforms/qwindows.dll imageformats/qgif.dll");
    // (Nothing staged, kept or journaled is left beside the files or in temp/.)
    EXPECT_EQ(shown(filesOf(c.folder.path())), shown(wanted));
    // Once right, nothing more is done.
    ASSERT_TRUE(repairFiles(c.folder.path(), c.expected, &repaired, &message)) << qPrintable(message);
    EXPECT_TRUE(repaired.isEmpty());
    EXPECT_EQ(shown(filesOf(c.folder.path())), shown(wanted));
}

// A file that cannot be replaced (held by a process, on Windows): every file that is not the
// version's is named, and the folder stays as it was.
TEST(InstalledCopy, AProgramFileThatCannotBePutRightIsNamed)
{
    RepairCase c;
    const auto before = filesOf(c.folder.path());
    const RenameStep held = [](const QString& from, const QString& to, QString* cause) {
        if (to.endsWith(QLatin1String("/xylp_ssq.exe"))) {
            *cause = QStringLiteral("文件正被另一个程序使用");
            return false;
        }
        return systemRename()(from, to, cause);
    };
    QStringList repaired;
    QString message;
    EXPECT_FALSE(repairFiles(c.folder.path(), c.expected, &repaired, &message, held));
    EXPECT_EQ(repaired.join(u' ').toStdString(), "");
    for (const char* name : {"xylp_ssq.exe", "platforms/qwindows.dll", "imageformats/qgif.dll"})
        EXPECT_TRUE(message.contains(QStringLiteral("“%1”").arg(shownPath(c.folder.file(name))))) << name << ": " << qPrintable(message);
    EXPECT_FALSE(message.contains(QStringLiteral("TavrelCoolButton.dll"))) << qPrintable(message);
    EXPECT_TRUE(message.contains(QStringLiteral("文件正被另一个程序使用"))) << qPrintable(message);
    EXPECT_EQ(shown(filesOf(c.folder.path())), shown(before));
}

}  // namespace
}  // namespace xylp
