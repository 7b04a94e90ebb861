// A record of a program's start, step by step, for the one who looks into a start that showed
// nothing: where the environment variable XYLP_START_LOG names a file, each step of the start up to
// its first window appends a line to it; without it nothing is written and nothing is read again.
// A line: the process id, the wall clock in milliseconds since 1970, the milliseconds since the
// system created the process, and the step. The file is opened for each line and closed again, so
// a process killed or stuck leaves every step it reached.
#pragma once

namespace xylp {

// Appends step (plain ASCII) to the start log, when there is one.
void logStartStep(const char* step);

// Milliseconds since the system created this process; -1 where it cannot be read.
long long processAgeMs();

}  // namespace xylp
