/*
 * Recognises Wine by a function its ntdll exports and Windows' own does not.
 */
#include "support/needs.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace xylp::test {

bool underWine()
{
#ifdef _WIN32
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
#else
    return false;
#endif
}

}  // namespace xylp::test
