// Puts a finished file in the place of a user's file in one step: the finished file is renamed over
// the old one, so there is never a moment without either (no "delete, then rename"). A replacement
// that fails changes nothing: the old file stays as it was and the finished file stays where it is.
#pragma once

#include <QString>

namespace xylp {

// Renames finished over target (which may exist). False, with a message naming the target and the
// cause when error is given, when that fails.
bool replaceFile(const QString& finished, const QString& target, QString* error = nullptr);

// While one lives, every replaceFile fails with its cause and changes nothing (for tests).
class ReplaceFileFailure {
public:
    explicit ReplaceFileFailure(QString cause);
    ~ReplaceFileFailure();
    ReplaceFileFailure(const ReplaceFileFailure&) = delete;
    ReplaceFileFailure& operator=(const ReplaceFileFailure&) = delete;

private:
    friend bool replaceFile(const QString&, const QString&, QString*);
    QString cause_;
    ReplaceFileFailure* previous_;
};

}  // namespace xylp
