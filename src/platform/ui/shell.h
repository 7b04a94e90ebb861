// The desktop shell as the windows know it: open a file or a web address with its default program;
// start a program with an argument list (never a command line). Both are ProcessStart's
// (platform/process_start.h), the one opener and starter below the windows, which the upgrade's
// rules use too; Shell adds nothing to them. Tests install a Shell::Script (the
// ProcessStart::Script) that records each launch instead of performing it; the checks before a
// launch (file present, address allowed) stay real.
#pragma once

#include "platform/process_start.h"

namespace xylp {

class Shell : public ProcessStart {};

}  // namespace xylp
