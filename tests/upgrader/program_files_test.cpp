// What the program writes into its folder, by its saves and exports, is on the one list of its own
// files that no upgrade's course touches (isMadeByProgram), or one of the user's shipped files.
#include "core/draw_loader.h"
#include "core/history_update.h"
#include "platform/ui/file_dialogs.h"
#include "platform/ui/msg_box.h"
#include "platform/ui/shell.h"
#include "reduction/reduction_window_fixture.h"
#include "reduction/ticket_text_file.h"
#include "reduction/ui/hologram_info_window.h"
#include "upgrader/package_files.h"

#include <QDirIterator>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <map>

namespace xylp::test {
namespace {

// Each file below folder, relative to it, with its bytes.
std::map<QString, QByteArray> filesOf(const QString& folder)
{
    std::map<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        files[QDir(folder).relativeFilePath(file.fileName())] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }
    return files;
}

// The reduction window's folder: the filter pass's ticket file, the current tickets, a scheme saved
// under the name the window proposes, the hologram's export, the history kept by an update of the
// draws, and the tickets saved under the proposed name. Every file written or changed is the
// program's own or the user's, and each of them is there.
TEST(ProgramFiles, EverySaveAndExportWritesOnlyTheProgramsOwnFiles)
{
    WindowFixture f;
    MsgBox::Script msgs;
    FileDialogs::Script dialogs;
    Shell::Script shell;
    const auto before = filesOf(f.folder.path());

    TicketFileWriter filtered(filterTicketFilePath(f.state));
    ASSERT_TRUE(filtered.open());
    filtered.appendText(QStringLiteral("01 02 03 04 05 06+07"));
    ASSERT_TRUE(filtered.commit());
    f.ticketsOf(3);

    const QString scheme = f.state.drawNumberText(f.state.last_draw_index) + QStringLiteral(".flt");
    dialogs.choose(f.folder.file(scheme));
    f.click(QStringLiteral("保存方案"));

    FrmInfo info(f.state);
    info.setEntries({1, 2, 3});
    info.export_list_text();

    f.folder.writeLines(QStringLiteral("temp/data_ssq.txt"), sampleDrawLines(31));
    ASSERT_TRUE(replaceDrawHistory(drawFilePath(f.state), f.folder.file(QStringLiteral("temp/data_ssq.txt"))).replaced);

    const QString tickets = proposedTicketFileName(f.state);
    dialogs.choose(f.folder.file(tickets));
    f.click(QStringLiteral("保存投注结果"));

    const auto after = filesOf(f.folder.path());
    for (const QString& written : {QStringLiteral("FLT.RND"), QStringLiteral("TEMP.RND"), scheme, QStringLiteral("Temp_data.txt"),
                                   QStringLiteral("data/data_ssq.bak"), tickets})
        EXPECT_EQ(after.count(written), 1u) << qPrintable(written);
    for (const auto& [relative, bytes] : after) {
        const auto was = before.find(relative);
        if (was != before.end() && was->second == bytes) continue;
        EXPECT_TRUE(isMadeByProgram(relative) || isUsersFile(relative)) << "written, and not on the list: " << qPrintable(relative);
    }
    EXPECT_TRUE(msgs.shown().empty()) << qPrintable(msgs.shown().front().text);
}

}  // namespace
}  // namespace xylp::test
