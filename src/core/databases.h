// The two databases of the data folder: the parameter database fnc.db (parameter rows, reduction
// condition bounds, formula library) and the plan database fnc_xj.db (stored plan slots, plan text
// settings). Both are keyed with the database password, a setting made on the first start.
#pragma once

#include "platform/database.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace xylp {

class SettingsStore;
struct SharedState;

inline const QString kParamDbFileName = QStringLiteral("fnc.db");
inline const QString kPlanDbFileName = QStringLiteral("fnc_xj.db");

// Tables of fnc.db.
inline const QString kParamsTable = QStringLiteral("参数");        // four parameter rows
inline const QString kConditionsTable = QStringLiteral("缩水条件");  // one record of bounds
inline const QString kFormulaTable = QStringLiteral("GongShi");     // the formula library
inline const QString kTypedFormulaTable = QStringLiteral("公式");   // formulas by lottery type
// Tables of fnc_xj.db (its `参数` is a table of its own, unlike fnc.db's).
inline const QString kPlanParamsTable = QStringLiteral("参数");
inline const QString kPlanConditionsTable = QStringLiteral("追号条件");

QString paramDbPath(const QString& dataFolder);
QString planDbPath(const QString& dataFolder);

// The eighteen attributes whose bounds `缩水条件` keeps, and its 36 fields in column order:
// "<attribute>1" (lower bound) and "<attribute>2" (upper bound) for each attribute in turn.
const QStringList& reductionConditionAttributes();
const QStringList& reductionConditionFields();

// The database password from the settings (application xylp_ssq, section CfgRoot, key dbpwd).
// When there is none and neither database exists in the data folder (the first start), a random
// one is made and stored. Empty, with *error naming the settings file, when none can be read while
// a database exists (a new one would never open it), when the settings file cannot be read (it is
// never written over), or when a new password could not be stored; the settings file is then kept
// unchanged for the rest of the session.
QString ensureDatabasePassword(SettingsStore& settings, const QString& dataFolder, QString* error = nullptr);

// Makes sure both database files exist in the data folder with every table and default row.
// Missing files are created; missing tables and default rows are added to existing files; nothing
// present is changed. When an existing file cannot be opened (wrong password, damaged file) the
// result is false with one message in *error, and no file is created or changed.
bool ensureDatabases(const QString& dataFolder, const QString& password, QString* error = nullptr);

// Opens an existing database of the data folder; nothing, with *error set, when it cannot be opened.
std::unique_ptr<Database> openParamDb(const QString& dataFolder, const QString& password, QString* error = nullptr);
std::unique_ptr<Database> openPlanDb(const QString& dataFolder, const QString& password, QString* error = nullptr);

// Reads the parameter rows of fnc.db into the shared state, in stored row order: row 1 positions
// 1-9 into `score_weights`, row 2 positions 1-3 into `rsi_periods`, row 3 positions 1-3 into
// `kdj_params`, row 4 positions 1-10 into `fnc_params_row4` (position 0 is the key column). A
// missing row or an empty cell reads as 0. False, with *error set, when the table cannot be read.
bool loadParameterRows(SharedState& state, QString* error = nullptr);

}  // namespace xylp
