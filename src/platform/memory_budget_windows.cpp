#include <windows.h>

#include "platform/memory_budget.h"

namespace {

// The limits of the job object the process runs in, if any (0 for none).
uint64_t jobMemoryLimit() {
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION info;
    if (!QueryInformationJobObject(nullptr, JobObjectExtendedLimitInformation, &info, sizeof info, nullptr))
        return 0;
    uint64_t limit = 0;
    const DWORD flags = info.BasicLimitInformation.LimitFlags;
    if (flags & JOB_OBJECT_LIMIT_PROCESS_MEMORY) limit = tighterLimit(limit, info.ProcessMemoryLimit);
    if (flags & JOB_OBJECT_LIMIT_JOB_MEMORY) limit = tighterLimit(limit, info.JobMemoryLimit);
    return limit;
}

}  // namespace

uint64_t cgroupMemoryLimit(const MemorySources&) { return 0; }

uint64_t availableMemory(const MemorySources&) {
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
}

uint64_t memoryBudgetBytes(const MemorySources&) {
    // What is free now, not the machine's total: memory other programs hold
    // is not the run's to take.
    return tighterLimit(tighterLimit(availableMemory(MemorySources()), jobMemoryLimit()), memoryBudgetCap());
}
