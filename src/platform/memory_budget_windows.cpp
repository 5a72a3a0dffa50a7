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

uint64_t memoryBudgetBytes(const MemorySources&) {
    uint64_t budget = 0;
    MEMORYSTATUSEX status;
    status.dwLength = sizeof status;
    if (GlobalMemoryStatusEx(&status)) budget = status.ullTotalPhys;
    return tighterLimit(tighterLimit(budget, jobMemoryLimit()), memoryBudgetCap());
}
