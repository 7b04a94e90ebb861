/* Holds Wine's desktop up while the test programs run under one Wine server; for scripts/test-windows,
   which builds it with the MinGW-w64 compiler (x86_64-w64-mingw32-gcc -municode) and starts it on no
   terminal before the test programs. The desktop's process is started by the first program that
   needs the desktop and keeps that program's standard output and error open while it runs; started
   by a test program, ctest would wait for that test's output to its time limit. A program with a
   window of its own on the desktop keeps the desktop from closing, so it is not started again while
   the test programs start and end.
     hold_desktop.exe <ready mark> <end mark>
   Makes the ready mark once its window is on the desktop and ends once the end mark appears.
   Exit code 0, or 1 when there is no desktop. */
#include <windows.h>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 3) return 2;
    HWND own = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    if (!own) return 1;
    HANDLE ready = CreateFileW(argv[1], GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    while (GetFileAttributesW(argv[2]) == INVALID_FILE_ATTRIBUTES) Sleep(100);
    DestroyWindow(own);
    return 0;
}
