/*
 * Saves the nine scoring weights to the first row of the parameter table. All the edits run inside
 * one transaction, and a failing step returns false from it with a reason, which is then joined
 * with the database path into the caller's message.
 */
#include "numbers/scoring_weights.h"

#include "core/databases.h"
#include "core/shared_state.h"
#include "numbers/scoring_rules.h"
#include "platform/conventions.h"


namespace xylp {

bool storeScoreWeights(const SharedState& s, QString* error)
{
    const QString path = shownPath(paramDbPath(s.dataFolder()));
    QString cause;
    auto db = openParamDb(s.dataFolder(), s.db_password, &cause);
    if (!db) {
        if (error) *error = cause;
        return false;
    }
    auto fail = [&](const QString& why) {
        // A reason is always filled in, so a cause still empty after the transaction means that
        // the transaction itself failed.
        cause = why.isEmpty() ? QStringLiteral("未知错误") : why;
        return false;
    };
    const bool stored = db->transaction([&] {
        auto rs = db->openRecordset(kParamsTable);
        if (!rs) return fail(db->lastError());
        rs->moveFirst();
        if (rs->isEOF()) return fail(QStringLiteral("参数表中没有第1行"));
        // Positions count from 0, so position 9 needs at least ten fields.
        if (rs->fieldCount() <= kScoreRules) return fail(QStringLiteral("参数表的列数不足"));
        for (int k = 1; k <= kScoreRules; ++k) {
            if (!rs->edit() || !rs->setField(k, s.score_weights[size_t(k)]) || !rs->update())
                return fail(rs->lastError());
        }
        return true;
    });
    if (!stored && error) {
        if (cause.isEmpty()) cause = db->lastError();
        *error = QStringLiteral("无法保存评分参数到 ") + path + QStringLiteral("：") + cause;
    }
    return stored;
}

}  // namespace xylp
