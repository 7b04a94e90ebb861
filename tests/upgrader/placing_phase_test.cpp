// The changes of phase a course's journal goes through on the disk: its one writer makes each
// change the table beside the states has, and refuses every other, writing nothing then.
#include "upgrader/placing_journal.h"
#include "upgrader/placing_states.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

namespace xylp::placing_phase_test {

struct Change {
    std::optional<PlacingPhase> from;
    PlacingPhase to;
    bool allowed;
};

// Every change from nothing or a phase to a phase: only those a course or its recovery makes.
constexpr PlacingPhase S = PlacingPhase::Staging, W = PlacingPhase::Swapping, U = PlacingPhase::Undoing, F = PlacingPhase::Finishing;
constexpr std::optional<PlacingPhase> kNone = std::nullopt;
const Change kChanges[] = {
    {kNone, S, true},  {kNone, W, false}, {kNone, U, false}, {kNone, F, false},
    {S, S, false},     {S, W, true},      {S, U, true},      {S, F, false},
    {W, S, false},     {W, W, false},     {W, U, true},      {W, F, true},
    {U, S, false},     {U, W, false},     {U, U, false},     {U, F, false},
    {F, S, false},     {F, W, false},     {F, U, false},     {F, F, false},
};

TEST(PlacingPhase, TheOneWriterMakesEveryChangeOfTheTableAndRefusesEveryOther)
{
    const char* const names[] = {"staging", "swapping", "undoing", "finishing"};
    for (const Change& change : kChanges) {
        const std::string name = std::string(change.from ? names[int(*change.from)] : "nothing") + " -> " + names[int(change.to)];
        const QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        PlacingJournal journal;
        QString cause;
        if (change.from) {
            journal.phase = *change.from;
            ASSERT_TRUE(writePlacingJournal(folder.path(), journal, &cause)) << qPrintable(cause);
        }
        const QByteArray before = QFile::exists(placingJournalPath(folder.path())) ? placingJournalText(journal) : QByteArray();
        const PlacingPhase was = journal.phase;
        const bool written = writePlacingPhase(folder.path(), journal, change.to, &cause, !change.from);
        EXPECT_EQ(written, change.allowed) << name << ": " << qPrintable(cause);
        EXPECT_EQ(placingPhaseChange(change.from, change.to) != nullptr, change.allowed) << name;
        // What is on the disk: the journal in its new phase, or as it was (none where there was none).
        QFile onDisk(placingJournalPath(folder.path()));
        const QByteArray text = onDisk.open(QIODevice::ReadOnly) ? onDisk.readAll() : QByteArray();
        if (change.allowed) {
            EXPECT_EQ(journal.phase, change.to) << name;
            const std::optional<PlacingJournal> read = parsePlacingJournal(text, nullptr);
            ASSERT_TRUE(read) << name;
            EXPECT_EQ(read->phase, change.to) << name;
        } else {
            EXPECT_EQ(journal.phase, was) << name;
            EXPECT_EQ(text, before) << name;
            EXPECT_FALSE(cause.isEmpty()) << name;
        }
    }
}

// The phase says how many files may have been swapped, as the start and a set-aside journal read it.
TEST(PlacingPhase, EachPhaseSaysHowManyFilesMayBeSwapped)
{
    EXPECT_EQ(swappedIn(S), Swapped::None);
    EXPECT_EQ(swappedIn(W), Swapped::Some);
    EXPECT_EQ(swappedIn(U), Swapped::Some);
    EXPECT_EQ(swappedIn(F), Swapped::All);
}

}  // namespace xylp::placing_phase_test
