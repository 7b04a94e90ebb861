// The peak resident size of the benchmark process (Linux /proc; 0 elsewhere).
#pragma once

#include <fstream>
#include <string>

// A value in kB of /proc/self/status ("VmRSS", "VmHWM").
inline long long statusKb(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(k, 0) == 0) return std::stoll(line.substr(k.size()));
    return 0;
}

// Starts a fresh peak-resident-size measurement (Linux: VmHWM back to VmRSS).
inline void resetPeakMemory()
{
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
}
