// Times two short commands in interleaved pairs, so that a slow spell of a
// shared machine hits both: each pair runs both commands once, in turns
// first, and the ratio B / A of every pair is kept. Prints the median wall
// times in milliseconds, the median of the ratios, the median minor page
// faults of each command, and the same three for the processor time (user
// and system) the commands took. Standard output and error go to /dev/null.
//   start_pairs PAIRS COMMAND-A... -- COMMAND-B...
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double ms = 0;
    double cpuMs = 0;  // user and system time of the command
    long minorFaults = 0;
};

bool runOnce(char* const* argv, Run& run) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return false;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid) return false;
    run.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    run.minorFaults = usage.ru_minflt;
    run.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
                (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-3;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

template <typename T>
T median(std::vector<T> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    int split = 0;
    for (int i = 2; i < argc; ++i)
        if (std::strcmp(argv[i], "--") == 0) split = i;
    const int pairs = argc > 1 ? std::atoi(argv[1]) : 0;
    if (pairs <= 0 || split <= 2 || split + 1 >= argc) {
        std::fprintf(stderr, "usage: start_pairs PAIRS COMMAND-A... -- COMMAND-B...\n");
        return 2;
    }
    argv[split] = nullptr;
    char* const* a = argv + 2;
    char* const* b = argv + split + 1;
    Run warm;
    for (int i = 0; i < 5; ++i)
        if (!runOnce(a, warm) || !runOnce(b, warm)) {
            std::fprintf(stderr, "start_pairs: a command failed\n");
            return 1;
        }
    std::vector<double> msA, msB, ratios, cpuA, cpuB, cpuRatios;
    std::vector<long> faultsA, faultsB;
    for (int i = 0; i < pairs; ++i) {
        Run ra, rb;
        const bool ok = (i % 2 == 0) ? runOnce(a, ra) && runOnce(b, rb) : runOnce(b, rb) && runOnce(a, ra);
        if (!ok) {
            std::fprintf(stderr, "start_pairs: a command failed\n");
            return 1;
        }
        msA.push_back(ra.ms);
        msB.push_back(rb.ms);
        ratios.push_back(rb.ms / ra.ms);
        cpuA.push_back(ra.cpuMs);
        cpuB.push_back(rb.cpuMs);
        if (ra.cpuMs > 0) cpuRatios.push_back(rb.cpuMs / ra.cpuMs);
        faultsA.push_back(ra.minorFaults);
        faultsB.push_back(rb.minorFaults);
    }
    std::printf("%.3f %.3f %.3f %ld %ld %.3f %.3f %.3f\n", median(msA), median(msB), median(ratios), median(faultsA),
                median(faultsB), median(cpuA), median(cpuB), cpuRatios.empty() ? 0.0 : median(cpuRatios));
    return 0;
}
