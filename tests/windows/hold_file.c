/* Holds a file open as a running program holds its own files (others may read it, never write,
   rename or delete it) until a mark file appears; for the tests under Wine, which build it with the
   MinGW-w64 compiler (x86_64-w64-mingw32-gcc -municode).
     hold_file.exe <file> <mark>
   Exit code 0 once it let go, 1 when the file cannot be opened. */
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) return 2;
    HANDLE held = CreateFileW(argv[1], GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (held == INVALID_HANDLE_VALUE) return 1;
    while (GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES) Sleep(50);
    CloseHandle(held);
    return 0;
}
