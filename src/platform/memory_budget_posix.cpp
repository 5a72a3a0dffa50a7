#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/memory_budget.h"

namespace {

// The text of a small file (the first 64 KiB), empty when it cannot be read.
// Plain stdio: the C++ streams would link their locale machinery into the
// program, and every run would pay for its start-up.
std::string readSmallFile(const std::string& path) {
    std::string text;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) return text;
    char block[4096];
    size_t got = 0;
    while (text.size() < 64 * 1024 && (got = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, got);
    std::fclose(file);
    return text;
}

// The number a limit file holds; 0 for "max", a missing file or anything else.
uint64_t readLimit(const std::string& path) {
    const std::string text = readSmallFile(path);
    const size_t start = text.find_first_not_of(" \t\n\r\f\v");
    if (start == std::string::npos) return 0;
    const size_t end = text.find_first_of(" \t\n\r\f\v", start);
    const std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (word.empty() || word.size() > 20) return 0;
    uint64_t value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return 0;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return 0;
        value = value * 10 + digit;
    }
    return value;
}

// The tightest `file` in the group `group` (a path like "/a/b") and every
// group above it under `root`. A group that is not there (the view from
// inside a container often starts lower) simply has no limit.
uint64_t tightestUpwards(const std::string& root, std::string group, const char* file) {
    uint64_t limit = 0;
    while (true) {
        while (!group.empty() && group.back() == '/') group.pop_back();
        limit = tighterLimit(limit, readLimit(root + group + "/" + file));
        if (group.empty()) return limit;
        group.erase(group.find_last_of('/') + 1);
    }
}

uint64_t processLimit(int resource) {
    struct rlimit limit;
    if (getrlimit(resource, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 0;
    return static_cast<uint64_t>(limit.rlim_cur);
}

}  // namespace

uint64_t cgroupMemoryLimit(const MemorySources& sources) {
    // Lines of /proc/self/cgroup: "0::/path" for the unified (v2) tree,
    // "N:controller,...:/path" for the v1 trees.
    const std::string text = readSmallFile(sources.ownCgroups);
    const std::string root = sources.cgroupRoot;
    uint64_t limit = 0;
    for (size_t at = 0; at < text.size();) {
        const size_t lineEnd = text.find('\n', at);
        const std::string line = text.substr(at, lineEnd == std::string::npos ? std::string::npos : lineEnd - at);
        at = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
        const size_t first = line.find(':');
        const size_t second = first == std::string::npos ? first : line.find(':', first + 1);
        if (second == std::string::npos) continue;
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const std::string group = line.substr(second + 1);
        if (line.compare(0, first, "0") == 0 && controllers == ",,")
            limit = tighterLimit(limit, tightestUpwards(root, group, "memory.max"));
        else if (controllers.find(",memory,") != std::string::npos)
            limit = tighterLimit(limit, tightestUpwards(root + "/memory", group, "memory.limit_in_bytes"));
    }
    return limit;
}

uint64_t availableMemory(const MemorySources& sources) {
    // A line "MemAvailable:   23867924 kB".
    const std::string text = readSmallFile(sources.memoryInfo);
    static const char kName[] = "MemAvailable:";
    size_t at = text.find(kName);
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n')) return 0;
    at = text.find_first_not_of(" \t", at + sizeof kName - 1);
    uint64_t kib = 0;
    size_t digits = 0;
    for (; at != std::string::npos && at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, ++digits) {
        const uint64_t digit = static_cast<uint64_t>(text[at] - '0');
        if (kib > (UINT64_MAX / 1024 - digit) / 10) return 0;
        kib = kib * 10 + digit;
    }
    if (digits == 0 || text.compare(at, 3, " kB") != 0) return 0;
    return kib * 1024;
}

uint64_t memoryBudgetBytes(const MemorySources& sources) {
    uint64_t budget = availableMemory(sources);
    if (budget == 0) {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGE_SIZE);
        if (pages > 0 && pageSize > 0) budget = static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
    }
    budget = tighterLimit(budget, cgroupMemoryLimit(sources));
    if (sources.processLimits) {
        budget = tighterLimit(budget, processLimit(RLIMIT_AS));
        budget = tighterLimit(budget, processLimit(RLIMIT_DATA));
    }
    return tighterLimit(budget, memoryBudgetCap());
}
