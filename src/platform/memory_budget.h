// How much memory this process may use: what the machine has available now,
// and the limits of the container and the process, looked up when a run
// needs to know.
#pragma once

#include <cstdint>

// Where the memory limits are read from. The defaults are the system's own
// places; tests point them at files of their own.
struct MemorySources {
    const char* ownCgroups = "/proc/self/cgroup";  // the process's control groups
    const char* cgroupRoot = "/sys/fs/cgroup";     // where the control group trees are mounted
    const char* memoryInfo = "/proc/meminfo";      // the memory the system has available now
    bool processLimits = true;                     // also the process's own address-space and data limits
};

// The memory this process may use, in bytes: the smallest of the memory
// the system has available now (MemAvailable; the machine's physical memory
// on a kernel that does not tell), the container's limit (cgroup v2
// memory.max, v1 memory.limit_in_bytes, of the process's group and the
// groups above it) and the limits RLIMIT_AS and RLIMIT_DATA; on Windows the
// available physical memory and the limits of a job object the process
// runs in. Memory other programs hold is not the run's to take. 0 when none
// can be told. The cap of capMemoryBudget applies on top.
uint64_t memoryBudgetBytes(const MemorySources& sources = MemorySources());

// Caps what memoryBudgetBytes tells from now on (0: no cap), as if the
// machine had no more. For whole runs made in-process as on a small machine
// (the fuzzer); the program itself never caps.
void capMemoryBudget(uint64_t bytes);
uint64_t memoryBudgetCap();

// The container limit alone (0 for none); Linux control groups only.
uint64_t cgroupMemoryLimit(const MemorySources& sources);

// MemAvailable of a meminfo file, in bytes; 0 when it has none.
uint64_t availableMemory(const MemorySources& sources);

// The smaller of two limits, where 0 stands for none.
inline uint64_t tighterLimit(uint64_t a, uint64_t b) { return a == 0 ? b : b == 0 ? a : (a < b ? a : b); }
