// Handing a package to what installs it: recorded in tests, refused when there is no package.
#include "platform/conventions.h"
#include "platform/ui/shell.h"
#include "support/temp_program.h"
#include "upgrader/package_handoff.h"

#include <gtest/gtest.h>

namespace xylp {
namespace {

TEST(PackageHandoff, RecordsThePackageAndItsFolderAndRefusesAMissingPackage)
{
    test::TempProgramFolder folder;
    folder.writeBytes("temp/ssq_sj.msi", "package");
    Shell::Script script;
    EXPECT_TRUE(installPackage(folder.file("temp/ssq_sj.msi"), folder.path()));
    for (const QString& missing : {folder.file("temp/none.msi"), folder.file("temp")}) {
        QString message;
        EXPECT_FALSE(installPackage(missing, folder.path(), &message));
        EXPECT_TRUE(message.contains(shownPath(missing)) && message.contains("文件不存在")) << qPrintable(message);
    }
    ASSERT_EQ(script.calls().size(), 1u);
    EXPECT_EQ(script.calls()[0].kind, Shell::Call::Kind::Install);
    EXPECT_EQ(script.calls()[0].target, folder.file("temp/ssq_sj.msi"));
    EXPECT_EQ(script.calls()[0].arguments, QStringList{folder.path()});
}

}  // namespace
}  // namespace xylp
