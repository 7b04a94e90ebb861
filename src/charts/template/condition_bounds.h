// Writing the bounds of a charted attribute into the one-record table `缩水条件` of fnc.db: the
// field "<attribute>1" gets the lower bound and "<attribute>2" the upper bound, always by field name.
#pragma once

#include <QString>
#include <optional>

namespace xylp {

class Database;

// Writes one attribute's pair into the first record. The upper bound is left as stored when it is
// 0. False, with *error set, when the attribute is not one of the eighteen, the database cannot be
// opened, it holds no record, or the update fails; nothing is written then.
bool writeConditionBounds(const QString& dataFolder, const QString& password, const QString& attribute,
                          double lower, double upper, QString* error = nullptr);
// The same through a database the caller keeps open (a window keeps its handle between drawings).
bool writeConditionBounds(Database& db, const QString& attribute, double lower, double upper,
                          QString* error = nullptr);

// Either bound may be left as stored (nullopt); the checks and failures are those above.
bool writeConditionFields(Database& db, const QString& attribute, std::optional<double> lower,
                          std::optional<double> upper, QString* error = nullptr);

}  // namespace xylp
