// The end of this process, where the C++ runtime's own end cannot be trusted.
#pragma once

namespace xylp {

// Ends this process with `code` once everything of it is closed, without running the libraries'
// unload routines. Under Wine an upgrade program that had written the new version's files
// sometimes never ended: the C++ runtime's unload waited, its window gone, on a condition of the
// threads library that nothing would ever release. Nothing of the program is left to them: its
// files, locks and windows are closed before. Elsewhere than on Windows it returns `code`, for
// main() to return.
int endProcess(int code);

}  // namespace xylp
