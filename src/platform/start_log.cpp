/*
 * Appends one line for each call of logStartStep() to the file named in the environment, putting
 * the process number, the wall clock and the result of processAgeMs() before the step. Nothing is
 * kept between calls, so they need no set-up and no order. The age comes from the system's own
 * record of the process, read by different means on Windows and elsewhere.
 */
#include "platform/start_log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fstream>
#include <sstream>
#include <ctime>
#include <unistd.h>
#endif

namespace xylp {

namespace {

long long nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

long long processId()
{
#ifdef _WIN32
    return static_cast<long long>(GetCurrentProcessId());
#else
    return static_cast<long long>(::getpid());
#endif
}

}  // namespace

long long processAgeMs()
{
#ifdef _WIN32
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return -1;
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& t) {  // 100 ns since 1601
        return (static_cast<unsigned long long>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
    };
    // The wall clock may have been set back since the process was created; the unsigned difference
    // would then wrap to a huge age.
    if (ticks(now) < ticks(created)) return -1;
    return static_cast<long long>((ticks(now) - ticks(created)) / 10000ULL);
#else
    // Field 22 of /proc/self/stat: the clock ticks from the system's boot to the process's creation.
    std::ifstream statFile("/proc/self/stat");
    const std::string stat((std::istreambuf_iterator<char>(statFile)), std::istreambuf_iterator<char>());
    // The program name stands in parentheses and may itself hold spaces or ')', so fields are
    // counted from the last ')': field 3 starts two characters after it.
    const auto nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos || nameEnd + 2 > stat.size()) return -1;
    std::istringstream fields(stat.substr(nameEnd + 2));
    std::string field;
    unsigned long long startTicks = 0;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) startTicks = std::strtoull(field.c_str(), nullptr, 10);
    const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
    timespec sinceBoot{};
    if (startTicks == 0 || ticksPerSecond <= 0 || ::clock_gettime(CLOCK_BOOTTIME, &sinceBoot) != 0) return -1;
    // With 100 ticks a second, 250 start ticks are 2500 ms; at 4000 ms since boot the age is 1500.
    const long long now = static_cast<long long>(sinceBoot.tv_sec) * 1000 + sinceBoot.tv_nsec / 1000000;
    const long long createdMs = static_cast<long long>(startTicks * 1000ULL / static_cast<unsigned long long>(ticksPerSecond));
    return now >= createdMs ? now - createdMs : -1;
#endif
}

void logStartStep(const char* step)
{
    // (Read at every step: a start writes a handful of lines.)
#ifdef _WIN32
    wchar_t path[MAX_PATH + 1];
    const DWORD length = GetEnvironmentVariableW(L"XYLP_START_LOG", path, MAX_PATH + 1);
    // A length above MAX_PATH means the value did not fit, and path then holds nothing usable.
    if (length == 0 || length > MAX_PATH) return;
    FILE* log = _wfopen(path, L"ab");
#else
    const char* path = std::getenv("XYLP_START_LOG");
    if (!path || !*path) return;
    FILE* log = std::fopen(path, "ab");
#endif
    if (!log) return;
    std::fprintf(log, "%lld %lld %lld %s\n", processId(), nowMs(), processAgeMs(), step);
    std::fclose(log);
}

}  // namespace xylp
