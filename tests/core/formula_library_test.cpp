// The formula library: the scrambling of stored texts, the table forms of the settings, and the
// record operations on a real database with their matching rules.
#include "core/formula_library.h"

#include "core/workbench_fixture.h"
#include "platform/database.h"

#include <QSet>
#include <gtest/gtest.h>

namespace xylp {
namespace {

// The range 0x20 to 0x7E has 95 characters; leaving out '$' gives 94. The mapping must stay
// one-to-one within those 94, because a stored text can only be read back if each scrambled
// character has a single source.
TEST(FormulaScramble, EveryStorableCharacterChangesAndComesBack)
{
    QString alphabet;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        if (c != u'$') alphabet += QChar(c);
    const auto scrambled = scramble_formula_text(alphabet);
    // The result is an optional, so this has to stop the test before the lines below dereference
    // it.
    ASSERT_TRUE(scrambled);
    ASSERT_EQ(scrambled->size(), alphabet.size());
    for (qsizetype i = 0; i < alphabet.size(); ++i) EXPECT_NE((*scrambled)[i], alphabet[i]) << i;
    EXPECT_FALSE(scrambled->contains(u'$'));
    EXPECT_EQ(unscramble_formula_text(*scrambled), alphabet);
    // A permutation: no two characters scramble alike.
    EXPECT_EQ(QSet<QChar>(scrambled->begin(), scrambled->end()).size(), alphabet.size());
}

TEST(FormulaScramble, FormulasRoundTripAndForeignTextsAreRefused)
{
    // Blanks at both ends and mixed case must survive the round trip: scrambling itself neither
    // trims nor folds case. The trimming seen in the modify test happens outside these two
    // functions.
    for (const char* text : {"", "R1+R2", " abs(PR6<1>-R6) ", "(HZ%10)&KD", "Left(SJNUM,3)", "Sort(HZ,up)"}) {
        const QString plain = QString::fromUtf8(text);
        const auto s = scramble_formula_text(plain);
        ASSERT_TRUE(s) << text;
        EXPECT_EQ(unscramble_formula_text(*s), plain) << text;
    }
    // Four kinds of foreign character: the excluded '$', a character beyond ASCII, a tab and a
    // line break. Both directions refuse the whole text and return no value, instead of skipping
    // the character.
    for (const char* text : {"R1$R2", "红1+R2", "R1\tR2", "R1\r\n"}) {
        EXPECT_FALSE(scramble_formula_text(QString::fromUtf8(text))) << text;
        EXPECT_FALSE(unscramble_formula_text(QString::fromUtf8(text))) << text;
    }
}

TEST(FormulaSettingsText, DigitSettingAndReplacementTable)
{
    // The first part selects the form. Under "1" the parts are simply joined; under "2" a comma
    // separates the last two, so 2, 3, 6 becomes "23,6". A first part of "3" yields an empty text.
    EXPECT_EQ(digitSettingTableForm({"1", "P", "1"}), "1P1");
    EXPECT_EQ(digitSettingTableForm({"1", "N", "3"}), "1N3");
    EXPECT_EQ(digitSettingTableForm({"2", "3", "6"}), "23,6");
    EXPECT_EQ(digitSettingTableForm({"3", "3", "6"}), "");

    const QString identity = replacementTableText(identityReplacements());
    EXPECT_TRUE(identity.startsWith("11,22,33,44,"));
    EXPECT_TRUE(identity.endsWith(",3232,3333"));
    // Each entry is its number followed by its replacement, so 1 kept as 1 reads "11" and 33 reads
    // "3333". Thirty-three entries need 32 commas.
    EXPECT_EQ(identity.count(u','), 32);
    ReplacementTexts t = identityReplacements();
    // The index is the number being replaced, not a zero-based position: slot 5 comes out as "5七",
    // directly before the entry that starts with 6.
    t[5] = "七";
    EXPECT_TRUE(replacementTableText(t).contains(",5七,6"));
}

class FormulaLibraryTest : public ::testing::Test {
protected:
    // EXPECT is used because gtest's ASSERT macros return from the function, which a constructor
    // does not allow. A failed open is therefore reported, but the test body still runs.
    FormulaLibraryTest() : library(folder.state) { EXPECT_TRUE(library.open()); }

    FormulaEntry entry(const QString& text, const QString& name, int killType = 1) const
    {
        FormulaEntry e;
        e.text = text;
        e.name = name;
        e.killType = killType;
        return e;
    }
    // Reads the table directly, past the library, so tests see the raw stored value, scrambled
    // text included.
    QStringList column(const QString& table, const QString& field) const { return folder.column(table, field); }

    // Must stay declared before library: members are built in declaration order and library is
    // constructed from folder.state. Later changes to that state also reach the library, which the
    // typed test relies on.
    test::WorkbenchFolder folder;
    FormulaLibrary library;
};

TEST_F(FormulaLibraryTest, AddTwiceGivesTwoRecordsAndDeleteRemovesTheFirst)
{
    EXPECT_EQ(library.table(), "GongShi");
    ASSERT_TRUE(library.add(entry("R1+R2", "first")).done());
    ASSERT_TRUE(library.add(entry("R1+R2", "second")).done());
    EXPECT_EQ(library.formulaTexts(), QStringList({"R1+R2", "R1+R2"}));
    EXPECT_EQ(column("GongShi", "GongShiName"), QStringList({"first", "second"}));

    // The name "any" belongs to neither record, yet the delete succeeds: the name takes no part in
    // the match. Of two equal texts only the earlier record goes.
    const LibraryResult removed = library.remove(entry("R1+R2", "any"));
    EXPECT_EQ(removed.outcome, LibraryOutcome::Done);
    EXPECT_EQ(removed.message, "删除成功！");
    EXPECT_EQ(column("GongShi", "GongShiName"), QStringList({"second"}));
}

TEST_F(FormulaLibraryTest, StoredRecordHoldsTheScrambledTextAndTheSettingsOfAnAdd)
{
    FormulaEntry e = entry("HZ%10", "和尾");
    e.digits = {"2", "3", "6"};
    e.killType = 3;
    e.sortValue = "4";
    e.normalisation = 5;
    ASSERT_TRUE(library.add(e).done());

    // value(0) gives an empty string when there is no row, so a missing record fails the size
    // check below instead of indexing out of range.
    const QString stored = column("GongShi", "GongShi").value(0);
    ASSERT_EQ(stored.size(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_NE(stored[i], e.text[i]);
    EXPECT_EQ(unscramble_formula_text(stored), "HZ%10");
    EXPECT_EQ(column("GongShi", "QuShuSheZhi"), QStringList({"23,6"}));
    EXPECT_EQ(column("GongShi", "ZhuLeiXing"), QStringList({"3"}));
    EXPECT_EQ(column("GongShi", "SortResult"), QStringList({"4"}));
    EXPECT_EQ(column("GongShi", "PrevOrLaterNum"), QStringList({"5"}));
    // Written by modify only.
    EXPECT_EQ(column("GongShi", "DelXiaoShu"), QStringList({""}));
    EXPECT_EQ(column("GongShi", "ResultReplace"), QStringList({""}));
}

TEST_F(FormulaLibraryTest, FindMatchesTextAndKillType)
{
    // The same text is stored under kill types 1 and 2, so only the kill type can tell the records
    // apart.
    FormulaEntry blue = entry("B1+1", "蓝", 2);
    blue.normalisation = 4;
    ASSERT_TRUE(library.add(entry("B1+1", "红")).done());
    ASSERT_TRUE(library.add(blue).done());

    const auto red = library.find("B1+1", 1);
    ASSERT_TRUE(red);
    EXPECT_EQ(red->name, "红");
    EXPECT_EQ(red->normalisation, 0);
    const auto found = library.find("B1+1", 2);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "蓝");
    EXPECT_EQ(found->normalisation, 4);
    EXPECT_FALSE(library.find("B1+1", 3));
    // The whole text must match; a leading part such as "B1" of "B1+1" finds nothing.
    EXPECT_FALSE(library.find("B1", 1));
}

TEST_F(FormulaLibraryTest, ModifyRewritesTheRecordOfThePickedFormula)
{
    ASSERT_TRUE(library.add(entry("R1", "old")).done());
    FormulaEntry e = entry("  R1*2 ", "new");
    e.dropDecimals = true;
    e.replacements[7] = "8";
    // The first argument is the old text that locates the record, while the entry supplies the new
    // values. The entry's kill type must still equal the stored one, as the next test shows.
    const LibraryResult r = library.modify("R1", e);
    EXPECT_EQ(r.outcome, LibraryOutcome::Done);
    EXPECT_EQ(r.message, "修改成功！");
    EXPECT_EQ(library.formulaTexts(), QStringList({"R1*2"}));  // stored without the blanks
    EXPECT_EQ(column("GongShi", "GongShiName"), QStringList({"new"}));
    EXPECT_EQ(column("GongShi", "DelXiaoShu"), QStringList({"T"}));
    // Number 7 now maps to 8, giving "78"; the 8 after the comma begins the untouched next entry.
    EXPECT_TRUE(column("GongShi", "ResultReplace").value(0).contains(",78,8"));
}

TEST_F(FormulaLibraryTest, RecordsThatDoNotMatchAreLeftAlone)
{
    ASSERT_TRUE(library.add(entry("R1", "kept")).done());
    struct Case {
        const char* what;
        std::function<LibraryResult()> run;
    };
    FormulaEntry blue = entry("R1", "x", 2);
    FormulaEntry subtype = entry("R1", "x");
    subtype.killSubtype = "1";
    const Case cases[] = {
        {"modify under another kill type", [&] { return library.modify("R1", blue); }},
        {"modify under another sub-type", [&] { return library.modify("R1", subtype); }},
        {"modify with nothing picked", [&] { return library.modify("", entry("R1", "x")); }},
        {"delete under another kill type", [&] { return library.remove(blue); }},
        {"delete of the text with blanks around it", [&] { return library.remove(entry(" R1 ", "x")); }},
        {"delete of a text that cannot be stored", [&] { return library.remove(entry("红1", "x")); }},
    };
    // The table is checked after every case, so a wrong match is reported under the operation that
    // caused it. Unlike add, remove answers an unstorable text with NotFound, not Refused.
    for (const Case& c : cases) {
        EXPECT_EQ(c.run().outcome, LibraryOutcome::NotFound) << c.what;
        EXPECT_EQ(column("GongShi", "GongShiName"), QStringList({"kept"})) << c.what;
    }
    // A modify that finds nothing says so: the user's change was not saved.
    EXPECT_FALSE(library.modify("", entry("R1", "x")).message.isEmpty());
}

TEST_F(FormulaLibraryTest, TextsThatCannotBeStoredAreRefused)
{
    for (const char* text : {"红1+R2", "R1$R2"}) {
        const LibraryResult added = library.add(entry(QString::fromUtf8(text), "x"));
        EXPECT_EQ(added.outcome, LibraryOutcome::Refused) << text;
        EXPECT_FALSE(added.message.isEmpty());
    }
    // A refusal must come before any write, so no row may be left behind.
    EXPECT_TRUE(column("GongShi", "GongShi").isEmpty());
}

TEST_F(FormulaLibraryTest, TypedLibraryHoldsTheRecordsOfTheCurrentLotteryType)
{
    folder.state.lottery_type_name = "双色球";
    ASSERT_TRUE(library.openTyped());
    EXPECT_EQ(library.table(), "公式");
    // An added formula carries the current type, so it stays in this library and can be changed.
    ASSERT_TRUE(library.add(entry("R2-R1", "typed")).done());
    EXPECT_EQ(library.formulaTexts(), QStringList({"R2-R1"}));
    EXPECT_EQ(column("公式", "CaiPiaoLeiXing"), QStringList({"双色球"}));
    EXPECT_TRUE(library.modify("R2-R1", entry("R2-R1", "changed")).done());

    folder.state.lottery_type_name = "七乐彩";
    // The type takes effect on opening, so the library is reopened after each change. The record
    // added above is still in the table, but belongs to the other type and is not listed.
    ASSERT_TRUE(library.openTyped());
    EXPECT_TRUE(library.formulaTexts().isEmpty());
    // The type goes to the query as a value: a quote in it is only a character of the name.
    folder.state.lottery_type_name = "x' OR '1'='1";
    ASSERT_TRUE(library.openTyped());
    EXPECT_TRUE(library.formulaTexts().isEmpty());
}

TEST(FormulaLibraryFailure, NoDatabaseMeansNothingIsStoredAndTheUserIsTold)
{
    test::TempProgramFolder folder;
    SharedState state;
    state.program_folder = folder.path();
    state.db_password = "x";
    FormulaLibrary library(state);
    QString error;
    EXPECT_FALSE(library.open(&error));
    EXPECT_FALSE(error.isEmpty());
    // After a failed open, reads return an empty list or no entry, so callers need no separate
    // check.
    EXPECT_TRUE(library.formulaTexts().isEmpty());
    EXPECT_FALSE(library.find("R1", 1));
    FormulaEntry e;
    e.text = "R1";
    const LibraryResult r = library.add(e);
    // "R1" is a storable text, so the outcome is Failed and not Refused: the cause is the
    // database, not the formula.
    EXPECT_EQ(r.outcome, LibraryOutcome::Failed);
    EXPECT_FALSE(r.message.isEmpty());
}

}  // namespace
}  // namespace xylp
