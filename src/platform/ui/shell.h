// The desktop shell: open a file or a web address with its default program; start a program with an
// argument list (never a command line), as every part of the program starts one (ProcessStart,
// platform/process_start.h). Tests install a Shell::Script (the ProcessStart::Script) that records
// each launch instead of performing it; the checks before a launch (file present, address allowed)
// stay real.
#pragma once

#include "platform/process_start.h"

#include <QString>

namespace xylp {

class Shell : public ProcessStart {
public:
    // Opens a local file, or an address with the scheme http, https, mailto or file, with the
    // desktop's default program. On failure returns false and, when message is given, sets it to
    // a text naming the file and the cause.
    static bool open(const QString& fileOrUrl, QString* message = nullptr);
};

}  // namespace xylp
