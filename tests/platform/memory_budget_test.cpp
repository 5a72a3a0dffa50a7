// The memory budget read from control-group files laid out as the system
// lays them out, in a folder of the test's own.
#include "platform/memory_budget.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

struct LimitFile {
    const char* path;  // under the cgroup root
    const char* text;
};

// One tree of groups and the limit it should yield. A `want` of 0 means that no limit applies, not
// a limit of zero bytes.
struct Case {
    const char* name;
    const char* ownCgroups;  // what /proc/self/cgroup would say
    std::vector<LimitFile> files;
    uint64_t want;
};

void writeFileMakingFolders(const std::string& path, const std::string& text) {
    // Starts at position 1 to skip the leading slash, then makes one folder for each further
    // slash, outermost first. mkdir fails harmlessly on folders that exist, which lets several
    // files share parents.
    for (size_t cut = path.find('/', 1); cut != std::string::npos; cut = path.find('/', cut + 1))
        mkdir(path.substr(0, cut).c_str(), 0777);
    std::ofstream(path) << text;
}

class CgroupLimit : public ::testing::TestWithParam<Case> {};

// Builds a private copy of the system files for each case, so the result does not depend on the
// groups the test itself runs in.
TEST_P(CgroupLimit, IsTheTightestOfTheGroupAndTheGroupsAboveIt) {
    const Case& c = GetParam();
    std::string root = ::testing::TempDir() + "pixelsieve_cgroup_XXXXXX";
    ASSERT_NE(mkdtemp(&root[0]), nullptr);
    writeFileMakingFolders(root + "/self", c.ownCgroups);
    for (const LimitFile& f : c.files) writeFileMakingFolders(root + "/fs/" + f.path, f.text);
    // What the system has available now, fixed so that the budget can be told.
    writeFileMakingFolders(root + "/meminfo", "MemTotal:       9000 kB\nMemAvailable:   5000 kB\n");
    // The joined paths are kept in named strings so that the c_str() pointers handed to sources
    // stay valid through both calls below.
    const std::string self = root + "/self", fs = root + "/fs", meminfo = root + "/meminfo";
    MemorySources sources;
    sources.ownCgroups = self.c_str();
    sources.cgroupRoot = fs.c_str();
    sources.memoryInfo = meminfo.c_str();
    sources.processLimits = false;
    EXPECT_EQ(cgroupMemoryLimit(sources), c.want);
    // The budget is never above the memory available, and the group limit binds below it.
    const uint64_t available = 5000 * 1024;
    // 5000 kB is 5120000 bytes. A group limit of 1048576 is below that and becomes the budget,
    // while 7000000 is above it and gives way to the available memory; with no limit the available
    // memory stands.
    EXPECT_EQ(memoryBudgetBytes(sources), c.want == 0 || c.want > available ? available : c.want);
}

// The smallest limit on the way up wins, whichever level or cgroup version it comes from. "max"
// sets no limit, so in the first case the parent's 1048576 applies. In the v1 case the huge root
// figure loses to the job's 4194304. "12x" is dropped as a whole and not read as 12, which leaves
// no limit.
INSTANTIATE_TEST_SUITE_P(
    Trees, CgroupLimit,
    ::testing::Values(
        Case{"v2_parent_binds", "0::/a/b\n", {{"a/memory.max", "1048576\n"}, {"a/b/memory.max", "max\n"}}, 1048576},
        Case{"v2_own_binds", "0::/a/b\n", {{"a/memory.max", "9000000\n"}, {"a/b/memory.max", "2000000\n"}}, 2000000},
        // Inside a container the group path may not exist under the mount;
        // the mount's own limit still counts.
        Case{"v2_container_view", "0::/docker/x\n", {{"memory.max", "3000000\n"}}, 3000000},
        Case{"v1_memory_line", "5:cpu,cpuacct:/\n4:memory:/job\n0::/\n",
             {{"memory/job/memory.limit_in_bytes", "4194304\n"},
              {"memory/memory.limit_in_bytes", "9223372036854771712\n"}},
             4194304},
        Case{"v1_and_v2_tighter_wins", "4:memory:/j\n0::/k\n",
             {{"memory/j/memory.limit_in_bytes", "8000000\n"}, {"k/memory.max", "7000000\n"}}, 7000000},
        Case{"unlimited", "0::/a\n", {{"a/memory.max", "max\n"}}, 0},
        Case{"unreadable_numbers", "0::/a\n", {{"a/memory.max", "12x\n"}}, 0},
        Case{"no_groups", "", {}, 0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Paths that don't exist leave the machine's own memory as the budget, which must exceed 16 MiB
// (2^24 bytes) for the cap to have something to cut.
TEST(MemoryBudgetCap, BindsBelowTheMachineAndLiftsAgain) {
    const MemorySources none{"/nonexistent", "/nonexistent", "/nonexistent", false};
    ASSERT_GT(memoryBudgetBytes(none), uint64_t{1} << 24);
    capMemoryBudget(uint64_t{1} << 24);
    EXPECT_EQ(memoryBudgetBytes(none), uint64_t{1} << 24);
    // 0 lifts the cap. It has to be lifted here because it outlasts the call that set it, and
    // other tests in the process expect larger budgets.
    capMemoryBudget(0);
    EXPECT_GT(memoryBudgetBytes(none), uint64_t{1} << 24);
}

// One memory report and the bytes expected from it, already converted from the file's kB.
struct MeminfoCase {
    const char* name;
    const char* text;
    uint64_t want;  // 0: none told
};

void PrintTo(const MeminfoCase& c, std::ostream* os) { *os << c.name; }

class AvailableMemory : public ::testing::TestWithParam<MeminfoCase> {};

// Checks the figure read from the file and then the budget built on it, with no group limits in
// play, so that a known figure must pass through unchanged.
TEST_P(AvailableMemory, IsMemAvailableNotTheMachinesTotal) {
    const MeminfoCase& c = GetParam();
    std::string root = ::testing::TempDir() + "pixelsieve_meminfo_XXXXXX";
    ASSERT_NE(mkdtemp(&root[0]), nullptr);
    const std::string meminfo = root + "/meminfo";
    writeFileMakingFolders(meminfo, c.text);
    MemorySources sources{"/nonexistent", "/nonexistent", meminfo.c_str(), false};
    EXPECT_EQ(availableMemory(sources), c.want);
    if (c.want != 0) EXPECT_EQ(memoryBudgetBytes(sources), c.want);
    // Without a figure the machine's memory stands in: never nothing.
    else EXPECT_GT(memoryBudgetBytes(sources), uint64_t{1} << 24);
}

// The kB figures are multiplied by 1024: 1024 kB gives 1048576 bytes even though the total is
// 64000000 kB. MemFree does not stand in when MemAvailable is absent. A number of twenty nines
// exceeds 64 bits and counts as no figure instead of wrapping to a wrong one. The empty text still
// creates a file, one with no line to find.
INSTANTIATE_TEST_SUITE_P(
    Files, AvailableMemory,
    ::testing::Values(
        MeminfoCase{"linux", "MemTotal:       24684544 kB\nMemFree:        23127040 kB\n"
                             "MemAvailable:   23867924 kB\nBuffers:           12 kB\n",
                    uint64_t{23867924} * 1024},
        MeminfoCase{"little_left", "MemTotal: 64000000 kB\nMemAvailable: 1024 kB\n", 1024 * 1024},
        MeminfoCase{"old_kernel", "MemTotal: 64000000 kB\nMemFree: 1024 kB\n", 0},
        MeminfoCase{"garbled", "MemAvailable: lots\n", 0},
        MeminfoCase{"beyond_64_bits", "MemAvailable: 99999999999999999999 kB\n", 0},
        MeminfoCase{"missing_file", "", 0}),
    [](const ::testing::TestParamInfo<MeminfoCase>& info) { return std::string(info.param.name); });

}  // namespace
