#include "platform/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

// Writes all of `size` bytes, retrying short writes and interruptions.
bool writeAll(int fd, const uint8_t* data, uint64_t size) {
    while (size > 0) {
        const size_t chunk = size > (size_t{1} << 30) ? (size_t{1} << 30) : static_cast<size_t>(size);
        const ssize_t n = ::write(fd, data, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<uint64_t>(n);
    }
    return true;
}

bool writeContent(int fd, const FileContent& content) {
    static const uint8_t lineFeed = '\n';
    return writeAll(fd, content.data, content.size) && (!content.lineFeedAfter || writeAll(fd, &lineFeed, 1));
}

// The file that `path` finally names: symbolic links in its last component
// are followed one by one (a link to a link, a relative link, a link to a
// file that does not exist yet). The folders on the way are left as they
// are, since a rename works through them. False for a loop of links.
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = readlink(target.c_str(), &link[0], link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) return false;
        link.resize(static_cast<size_t>(n));
        if (link[0] == '/') {
            target = link;
        } else {
            const size_t cut = target.find_last_of('/');
            target = cut == std::string::npos ? link : target.substr(0, cut + 1) + link;
        }
    }
    return false;
}

std::string folderOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

mode_t defaultFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool isStandardOutput(const struct stat& target) {
    struct stat out;
    return fstat(STDOUT_FILENO, &out) == 0 && out.st_dev == target.st_dev && out.st_ino == target.st_ino;
}

bool writeThroughStandardOutput(const FileContent& content) {
    if (content.size > 0) std::fwrite(content.data, 1, static_cast<size_t>(content.size), stdout);
    if (content.lineFeedAfter) std::fputc('\n', stdout);
    return std::fflush(stdout) == 0 && !std::ferror(stdout);
}

bool writeInPlace(const char* path, const FileContent& content) {
    const int fd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const bool ok = writeContent(fd, content);
    return close(fd) == 0 && ok;
}

bool replaceRegularFile(const std::string& target, const struct stat* existing, const FileContent& content) {
    std::string temp = folderOf(target) + "/.pixelsieve-XXXXXX";
    const int fd = mkstemp(&temp[0]);
    if (fd < 0) return false;
    bool ok = true;
    if (existing != nullptr) {
        // Owner first: changing it may clear the set-id bits that the mode then
        // restores. Only root may give a file away; everyone else keeps theirs.
        if (fchown(fd, existing->st_uid, existing->st_gid) != 0) {
        }
        ok = fchmod(fd, existing->st_mode & 07777) == 0;
    } else {
        ok = fchmod(fd, defaultFileMode()) == 0;
    }
    // Not synced to the disk before the rename: that doubles the time of a
    // large conversion, and ext4 and btrfs write a file's data before a rename
    // over an existing file anyway. Every write and the close are checked.
    ok = ok && writeContent(fd, content);
    ok = close(fd) == 0 && ok;
    ok = ok && rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) unlink(temp.c_str());
    return ok;
}

// True when `path` names the file `expected`, or, for none, no file at all.
bool namesFile(const std::string& path, const struct stat* expected) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0) return expected == nullptr && errno == ENOENT;
    return expected != nullptr && st.st_dev == expected->st_dev && st.st_ino == expected->st_ino;
}

}  // namespace

bool writeWholeFile(const char* path, const FileContent& content) {
    if (path[0] == '\0') return false;
    struct stat st;
    const bool exists = stat(path, &st) == 0;
    if (!exists && errno != ENOENT) return false;
    if (exists && isStandardOutput(st)) return writeThroughStandardOutput(content);
    if (exists && !S_ISREG(st.st_mode)) return writeInPlace(path, content);
    if (exists && access(path, W_OK) != 0) return false;
    std::string target;
    if (!followLinks(path, target) || !namesFile(target, exists ? &st : nullptr)) return false;
    return replaceRegularFile(target, exists ? &st : nullptr, content);
}
