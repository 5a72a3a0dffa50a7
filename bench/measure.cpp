// Runs a shell command several times with its standard output sent to a file
// and prints the median wall time in seconds and the peak resident memory in
// bytes of the slowest-growing run. A small process of its own forks the
// command, so the peak is the command's, not an interpreter's.
//   measure RUNS STDOUT_FILE 'command'
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: measure RUNS STDOUT_FILE 'command'\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<double> walls;
    long peakKiB = 0;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        pid_t pid = fork();
        if (pid == 0) {
            int fd = open(argv[2], O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) _exit(127);
            dup2(fd, 1);
            execl("/bin/sh", "sh", "-c", argv[3], static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        struct rusage usage {};
        if (pid < 0 || wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "measure: command failed: %s\n", argv[3]);
            return 1;
        }
        walls.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        peakKiB = std::max(peakKiB, usage.ru_maxrss);
    }
    std::sort(walls.begin(), walls.end());
    std::printf("%.6f %ld\n", walls[walls.size() / 2], peakKiB * 1024);
    return 0;
}
