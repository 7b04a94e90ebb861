/*
 * Stores a lower and an upper bound through three entry points that all end in
 * writeConditionFields, where the record is edited. Each failure returns false and puts a message
 * in the optional error.
 */
#include "charts/template/condition_bounds.h"

#include "core/databases.h"

namespace xylp {

namespace {

bool fail(QString* error, const QString& message)
{
    if (error) *error = message;
    return false;
}

}  // namespace

bool writeConditionBounds(const QString& dataFolder, const QString& password, const QString& attribute,
                          double lower, double upper, QString* error)
{
    // Checked before opening, so an unknown attribute never reaches the database.
    if (!reductionConditionAttributes().contains(attribute))
        return fail(error, QStringLiteral("%1 不是缩水条件").arg(attribute));
    auto db = openParamDb(dataFolder, password, error);
    return db && writeConditionBounds(*db, attribute, lower, upper, error);
}

bool writeConditionBounds(Database& db, const QString& attribute, double lower, double upper, QString* error)
{
    return writeConditionFields(db, attribute, lower, upper == 0 ? std::nullopt : std::optional<double>(upper), error);
}

bool writeConditionFields(Database& db, const QString& attribute, std::optional<double> lower,
                          std::optional<double> upper, QString* error)
{
    // The attribute becomes part of the field names below, so only listed names may pass.
    if (!reductionConditionAttributes().contains(attribute))
        return fail(error, QStringLiteral("%1 不是缩水条件").arg(attribute));
    auto rs = db.openRecordset(kConditionsTable);
    if (!rs) return fail(error, db.lastError());
    rs->moveFirst();
    if (rs->isEOF()) return fail(error, QStringLiteral("%1 没有记录").arg(kConditionsTable));
    // The chain stops at the first failure, so update runs only after every requested field was
    // set.
    const bool written = rs->edit() && (!lower || rs->setField(attribute + u'1', *lower))
                         && (!upper || rs->setField(attribute + u'2', *upper)) && rs->update();
    if (!written) {
        // Read before cancelUpdate, which could replace the message.
        const QString cause = rs->lastError();
        rs->cancelUpdate();
        return fail(error, cause);
    }
    return true;
}

}  // namespace xylp
