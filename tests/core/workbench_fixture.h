// Fixtures of the formula library and back-test tests: a program folder with both databases and a
// shared state over it, and draw histories made to order.
#pragma once

#include "core/databases.h"
#include "core/formula_fixture.h"
#include "core/formula_library.h"
#include "core/shared_state.h"
#include "platform/database.h"
#include "support/temp_program.h"

#include <array>
#include <functional>
#include <ostream>
#include <gtest/gtest.h>

namespace xylp {

inline void PrintTo(const DigitSetting& d, std::ostream* os)
{
    *os << '{' << d.mode.toStdString() << ", " << d.second.toStdString() << ", " << d.third.toStdString() << '}';
}

}  // namespace xylp

namespace xylp::test {

using Reds = std::array<int, 6>;

// Draws 1..count numbered 2011001.. (index i is draw 2011000 + i), with the reds `reds(i)` and the
// blue `blue(i)`.
inline QStringList madeDraws(int count, const std::function<Reds(int)>& reds,
                             const std::function<int(int)>& blue = [](int i) { return i % 16 + 1; })
{
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        QString line = QString::number(2011000 + i);
        for (int r : reds(i)) line += u' ' + twoDigit(r);
        lines << line + u' ' + twoDigit(blue(i));
    }
    return lines;
}

// Reds that hold `hit` exactly when `holds` is true, and otherwise none of 1, 3, 12, 13, 23, 33.
inline Reds redsWith(bool holds, int hit)
{
    Reds r{2, 5, 10, 16, 20, 26};
    if (holds) r[0] = hit;
    return r;
}

// A formula with every part of the exchange file set to something other than its default.
inline FormulaEntry sampleExchangeEntry()
{
    FormulaEntry e;
    e.text = "abs(PR6<1>-R6)";
    e.digits = {"2", "3", "6"};
    e.killType = 3;
    e.killSubtype = "2";
    e.sortValue = "7";
    for (int k = 1; k <= 33; ++k) e.replacements[size_t(k)] = QString::number(34 - k);
    e.replacements[9] = "九";
    return e;
}

// A program folder with fnc.db and fnc_xj.db, and a state whose program folder it is.
class WorkbenchFolder {
public:
    WorkbenchFolder()
    {
        state.program_folder = folder.path();
        state.db_password = QStringLiteral("0123456789abcdef0123456789abcdef");
        QString error;
        created = ensureDatabases(state.dataFolder(), state.db_password, &error);
        EXPECT_TRUE(created) << error.toStdString();
    }
    std::unique_ptr<Database> db() const { return openParamDb(state.dataFolder(), state.db_password); }
    // One field of every record of a table, in stored order.
    QStringList column(const QString& table, const QString& field) const
    {
        QStringList out;
        auto database = db();
        auto rs = database ? database->openRecordset(table) : nullptr;
        if (!rs) return out;
        for (rs->moveFirst(); !rs->isEOF(); rs->moveNext()) out << rs->field(field).toString();
        return out;
    }

    TempProgramFolder folder;
    SharedState state;
    bool created = false;
};

}  // namespace xylp::test
