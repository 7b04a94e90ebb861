// The bounded whole-file reader: the bytes of the file, nothing for a file over the bound, and
// memory taken for the file's size, not for the bound.
#include "platform/whole_file.h"
#include "support/disk_use.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace xylp::test {
namespace {

TEST(WholeFile, ReadsTheFileWithinItsBound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'p'));
    f.close();
    const struct {
        qint64 limit;
        bool read;
    } cases[] = {{4096, true}, {4095, false}, {std::numeric_limits<qint64>::max(), true}};
    for (const auto& c : cases) EXPECT_EQ(readWholeFile(path, c.limit), c.read ? std::optional(QByteArray(4096, 'p')) : std::nullopt) << c.limit;
    EXPECT_FALSE(readWholeFile(dir.filePath(QStringLiteral("missing"))));
    EXPECT_EQ(readWholeFile(path, 1 << 30)->size(), 4096);
}

// A small file read under a large bound takes memory for the file only: the peak of the address
// space does not rise by the bound (a bound chosen above the distance to the peak so far).
TEST(WholeFile, TakesMemoryForTheFileNotForTheBound)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("package"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(3 << 20, 'p'));
    f.close();
    const qint64 peakBefore = memoryStatus("VmPeak"), sizeBefore = memoryStatus("VmSize");
    ASSERT_GT(peakBefore, 0);
    const qint64 bound = (peakBefore - sizeBefore) + (qint64(1) << 30);
    const std::optional<QByteArray> bytes = readWholeFile(path, bound);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->size(), 3 << 20);
    EXPECT_LT(memoryStatus("VmPeak") - peakBefore, 64 << 20) << "the reader took memory for its bound";
}

}  // namespace
}  // namespace xylp::test
