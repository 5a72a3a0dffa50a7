// libFuzzer target: whole runs of the program, made in-process as the
// command line makes them: one to three picture files, switches from a
// table (every format, frames, tiles, sets, the display, dithering, levels,
// colours, colour displays, turning...), the output file, on a machine with little memory.
//
// An input is kChoiceBytes bytes of choices, then the pictures' bytes one
// after another, separated by kNextPicture (fuzz/make_run_seeds.sh writes
// seeds in this form):
//   bytes 0-4  five switches: a byte below the table's length picks that
//              switch, any other byte none;
//   byte 5     bits 0-2 where the output goes, bits 3-5 the files' names.
//
// Besides crashes, a run is a finding when it ends with a status other than
// 0, 1 or 2, changes one of its pictures, or leaves a temporary file.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cli/driver.h"
#include "platform/memory_budget.h"

namespace {

constexpr size_t kChoiceBytes = 6;
constexpr char kNextPicture[] = "NEXTPIC!";
constexpr size_t kMostPictures = 3;

// A small machine: runs that need more are refused before they decode,
// which keeps each run quick as well.
constexpr uint64_t kSmallMachineBytes = uint64_t{64} << 20;

// The switches a run picks from. Keep the order: the seed script picks
// them by their place (fuzz/make_run_seeds.sh).
const char* const kSwitches[] = {
    "--format:bin", "--format:hex", "--format:c", "--format:xbm", "--format:pbm",       // 0-4
    "--format:raw", "--format:pgm", "--format:lvgl", "--format:png", "--frames",        // 5-9
    "--tiles:1x1", "--tiles:2x2", "--tiles:8x4", "--tiles:16x16", "--size:16x16",       // 10-14
    "--size:7x3", "--size:1x1", "--fit:cover", "--fit:stretch", "--dither:floyd",       // 15-19
    "--dither:atkinson", "--dither:bayer", "--levels:4", "--levels:16", "--colors:bwr", // 20-24
    "--colors:bwy", "--lvgl:8", "--lvgl-cf:a1", "--rotate:90", "--rotate:180",          // 25-29
    "--rotate:270", "--flip:h", "--flip:v", "--invert", "--prefix",                     // 30-34
    "--layout:rows-lsb", "--layout:pages", "--layout:pages-msb", "--threshold:50%",     // 35-38
    "--threshold:17", "--luma", "--scale:3", "--background:black", "--name:icon",       // 39-43
    "--name:int", "--strict", "--quiet", "--nooutput", "--format:none",                 // 44-48
    "--tiles:0x1", "--size:0x5", "--name:pixelsieve_picture", "--compress:rle",        // 49-52
    "--compress:lz4", "--colors:7color", "--colors:6color",                             // 53-55
    "--format:gfxfont", "--font-size:12", "--chars:0x41-0x5A,U+00B0", "--font-size:3",  // 56-59
    "--colors:rgb565", "--colors:rgb565-swapped", "--colors:rgb332", "--colors:rgb888",  // 60-63
    "--colors:argb8888", "--mask",                                                       // 64-65
};
constexpr size_t kSwitchCount = sizeof kSwitches / sizeof kSwitches[0];

// The pictures' file names, which become the default identifiers: plain,
// unsafe and ones the program uses for itself.
const char* const kNames[] = {
    "a.bmp", "int.png", "_WIN32.gif", "a__b.pgm", "pixelsieve_picture.png", "PIXELSIEVE_ICON_H.jpg", "9lives", "icon",
};

std::string gFolder;            // private to this process, emptied after every run
std::FILE* gReport = nullptr;   // the real standard error, for findings
std::FILE* gNowhere = nullptr;  // the runs' console

// A finding that no sanitizer would see: said, then ended like a crash.
[[noreturn]] void finding(const std::string& what) {
    std::fprintf(gReport, "run_fuzzer: %s\n", what.c_str());
    std::fflush(gReport);
    std::abort();
}

void removeFolderContents() {
    DIR* dir = opendir(gFolder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        const std::string path = gFolder + "/" + name;
        if (unlink(path.c_str()) != 0) rmdir(path.c_str());
    }
    closedir(dir);
}

void removeFolder() {
    removeFolderContents();
    rmdir(gFolder.c_str());
}

bool leftTemporaryFile() {
    DIR* dir = opendir(gFolder.c_str());
    if (dir == nullptr) return false;
    bool found = false;
    while (const dirent* entry = readdir(dir)) found = found || std::strncmp(entry->d_name, ".pixelsieve-", 12) == 0;
    closedir(dir);
    return found;
}

bool writeFile(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && ok;
}

bool holds(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    std::string read(bytes.size() + 1, '\0');
    const size_t n = std::fread(&read[0], 1, read.size(), file);
    std::fclose(file);
    return n == bytes.size() && read.compare(0, n, bytes) == 0;
}

// The pictures' bytes: the input after the choices, cut at kNextPicture,
// at most kMostPictures of them (the last takes the rest).
std::vector<std::string> splitPictures(const uint8_t* data, size_t size) {
    const std::string all(reinterpret_cast<const char*>(data), size);
    const size_t gap = sizeof kNextPicture - 1;
    std::vector<std::string> pictures;
    size_t from = 0;
    while (pictures.size() + 1 < kMostPictures) {
        const size_t at = all.find(kNextPicture, from, gap);
        if (at == std::string::npos) break;
        pictures.push_back(all.substr(from, at - from));
        from = at + gap;
    }
    pictures.push_back(all.substr(from));
    return pictures;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
    gFolder = std::string(base != nullptr ? base : "/tmp") + "/pixelsieve-fuzz-XXXXXX";
    if (mkdtemp(&gFolder[0]) == nullptr) {
        std::perror("run_fuzzer: no folder of its own");
        std::exit(1);
    }
    std::atexit(removeFolder);
    capMemoryBudget(kSmallMachineBytes);
    // The runs' console goes nowhere; libFuzzer and the sanitizers keep the
    // real standard error.
    gNowhere = std::fopen("/dev/null", "w");
    if (gNowhere == nullptr) std::abort();
    gReport = stderr;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < kChoiceBytes) return 0;
    const uint8_t* choice = data;
    const std::vector<std::string> pictures = splitPictures(data + kChoiceBytes, size - kChoiceBytes);

    std::vector<std::string> args{"pixelsieve"};
    std::vector<std::string> paths;
    const size_t names = sizeof kNames / sizeof kNames[0];
    for (size_t i = 0; i < pictures.size(); ++i) {
        paths.push_back(gFolder + "/" + kNames[((choice[5] >> 3 & 7) + i) % names]);
        if (!writeFile(paths.back(), pictures[i])) finding("cannot write " + paths.back());
        args.push_back(paths.back());
    }
    for (size_t i = 0; i < 5; ++i)
        if (choice[i] < kSwitchCount) args.push_back(kSwitches[choice[i]]);
    const std::string out = gFolder + "/out";
    switch (choice[5] & 7) {
        case 0: args.push_back("--file-output:" + out); break;
        case 1: args.push_back("--file-output"); break;  // beside the first picture
        case 2: break;                                   // the console only
        case 3: {
            // The last picture, spelled otherwise: must be refused.
            const size_t cut = paths.back().find_last_of('/');
            args.push_back("--file-output:" + paths.back().substr(0, cut) + "/." + paths.back().substr(cut));
            break;
        }
        case 4:
            // A link to the first picture: must be refused as well.
            if (symlink(paths.front().c_str(), out.c_str()) != 0) finding("cannot make the link " + out);
            args.push_back("--file-output:" + out);
            break;
        case 5: args.push_back("--file-output:-"); break;
        case 6: args.push_back("--file-output:" + gFolder + "/missing/out"); break;
        default:
            args.push_back("--quiet");
            args.push_back("--file-output:" + out);
            break;
    }
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    argv.push_back(nullptr);

    RunStreams console;
    console.out = gNowhere;
    console.err = gNowhere;
    const int status = runPixelSieve(static_cast<int>(args.size()), argv.data(), console);
    if (status < 0 || status > 2) finding("the run ended with status " + std::to_string(status));
    for (size_t i = 0; i < pictures.size(); ++i)
        if (!holds(paths[i], pictures[i])) finding("the run wrote over its picture " + paths[i]);
    if (leftTemporaryFile()) finding("the run left a temporary file");
    removeFolderContents();
    return 0;
}
