#include "platform/process_end.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace xylp {

int endProcess(int code)
{
#ifdef _WIN32
    TerminateProcess(GetCurrentProcess(), UINT(code));
#endif
    return code;  // (on Windows never reached: the process is gone)
}

}  // namespace xylp
