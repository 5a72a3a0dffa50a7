#include "platform/replace_file.h"

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/run_streams.h"

namespace {

// The temporary file being written, for removeTemporaryFile: a fixed buffer
// and a flag, which a signal handler may read. Its name is set and cleared
// with the interrupting signals held back, so the flag never names a file
// that is half made or already renamed.
char gTemporary[PATH_MAX];
volatile sig_atomic_t gTemporaryActive = 0;

class HoldInterrupts {
public:
    HoldInterrupts() {
        sigset_t held;
        sigemptyset(&held);
        for (int s : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &before_);
    }
    ~HoldInterrupts() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    HoldInterrupts(const HoldInterrupts&) = delete;
    HoldInterrupts& operator=(const HoldInterrupts&) = delete;

private:
    sigset_t before_;
};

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

std::string folderOf(const std::string& path) {
    const size_t cut = path.find_last_of('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : path.substr(0, cut);
}

// The rule of Linux's protected_symlinks: a link in a world-writable sticky
// folder is followed only when it belongs to the user running or to the
// folder's owner. Anybody may plant a link under a predictable name there;
// following it would let them choose which file a privileged run replaces.
bool mayFollow(const std::string& link, const struct stat& linkInfo) {
    if (linkInfo.st_uid == geteuid()) return true;
    struct stat folder;
    if (stat(folderOf(link).c_str(), &folder) != 0) return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (folder.st_mode & shared) != shared || folder.st_uid == linkInfo.st_uid;
}

// The most links one path may lead through, as the system allows.
constexpr int kMostHops = 40;

// The parts of `path` between slashes, in order; empty parts left out.
std::vector<std::string> partsOf(const std::string& path) {
    std::vector<std::string> parts;
    size_t from = 0;
    while (from <= path.size()) {
        size_t cut = path.find('/', from);
        if (cut == std::string::npos) cut = path.size();
        if (cut > from) parts.push_back(path.substr(from, cut - from));
        from = cut + 1;
    }
    return parts;
}

// Whether every link on the way to the folder of `path` may be followed by
// the rule of mayFollow: walks the folders as the system does, each link
// read and its target walked in its place. A folder that does not exist
// ends the walk: writing there fails anyway. False with errno set otherwise.
bool foldersMayBeFollowed(const std::string& path) {
    const size_t last = path.find_last_of('/');
    if (last == std::string::npos) return true;
    std::vector<std::string> parts = partsOf(path.substr(0, last));
    std::string at = path[0] == '/' ? "/" : "";  // the folders walked so far, links replaced
    int hops = 0;
    size_t i = 0;
    while (i < parts.size()) {
        if (parts[i] == ".") {
            ++i;
            continue;
        }
        const std::string next = at.empty() ? parts[i] : at.back() == '/' ? at + parts[i] : at + "/" + parts[i];
        struct stat st;
        if (lstat(next.c_str(), &st) != 0) return true;
        if (!S_ISLNK(st.st_mode)) {
            at = next;
            ++i;
            continue;
        }
        if (!mayFollow(next, st)) {
            errno = EACCES;
            return false;
        }
        if (++hops > kMostHops) {
            errno = ELOOP;
            return false;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = readlink(next.c_str(), &link[0], link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) {
            if (n >= 0) errno = EIO;
            return false;
        }
        link.resize(static_cast<size_t>(n));
        // The link's own parts are walked next, from the root or from where it is.
        std::vector<std::string> rest = partsOf(link);
        rest.insert(rest.end(), parts.begin() + static_cast<std::ptrdiff_t>(i) + 1, parts.end());
        parts = std::move(rest);
        i = 0;
        if (link[0] == '/') at = "/";
    }
    return true;
}

// The file that `path` finally names: symbolic links in its last component
// are followed one by one (a link to a link, a relative link, a link to a
// file that does not exist yet). The folders on the way are left as they
// are, since a rename works through them, but every link among them must
// pass mayFollow too. False for a loop of links and for a link that
// mayFollow refuses. `found` tells whether the last name exists.
bool followLinks(const std::string& path, std::string& target, bool& found) {
    target = path;
    for (int hops = 0; hops < kMostHops; ++hops) {
        if (!foldersMayBeFollowed(target)) return false;
        struct stat st;
        if (lstat(target.c_str(), &st) != 0) {
            found = false;
            return true;
        }
        found = true;
        if (!S_ISLNK(st.st_mode)) return true;
        if (!mayFollow(target, st)) {
            errno = EACCES;
            return false;
        }
        std::string link(static_cast<size_t>(st.st_size > 0 ? st.st_size : PATH_MAX) + 1, '\0');
        const ssize_t n = readlink(target.c_str(), &link[0], link.size());
        if (n <= 0 || static_cast<size_t>(n) >= link.size()) {
            if (n >= 0) errno = EIO;
            return false;
        }
        link.resize(static_cast<size_t>(n));
        if (link[0] == '/') {
            target = link;
        } else {
            const size_t cut = target.find_last_of('/');
            target = cut == std::string::npos ? link : target.substr(0, cut + 1) + link;
        }
    }
    errno = ELOOP;
    return false;
}

mode_t defaultFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// The run's standard output, when it is a file the system knows (a stream
// in memory is none).
bool isStandardOutput(const struct stat& target) {
    const int fd = fileno(runStreams().out);
    struct stat out;
    return fd >= 0 && fstat(fd, &out) == 0 && out.st_dev == target.st_dev && out.st_ino == target.st_ino;
}


// A FIFO or a device, `expected`, written where it is. It is opened by the
// name the links led to, without following a link there, so a name changed
// since the links were checked is not written through; when the links lead
// to no name (/proc's links to a pipe), by `path`. Either way, only the file
// that was looked at is written.
bool writeInPlace(const char* path, const std::string& target, bool found, const struct stat& expected,
                  const FileContent& content) {
    const int fd = found ? open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC) : open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) && st.st_dev == expected.st_dev &&
              st.st_ino == expected.st_ino;
    ok = ok && writeContent(fd, content);
    return close(fd) == 0 && ok;
}

// Whether the user may write `target`, decided by opening it for writing
// exactly as a shell redirection would, less the truncation: root may write
// a read-only file, nobody may write an immutable one or one on a read-only
// file system. `exists` and `info` tell what is there; a target that is no
// longer a regular file (a link, a FIFO put there meanwhile) is refused.
bool mayReplace(const std::string& target, bool& exists, struct stat& info) {
    const int fd = open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        exists = false;
        return errno == ENOENT;
    }
    exists = true;
    const bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    return ok;
}

// An interrupted run removes the file it was writing, then ends as the
// signal would have ended it (the shell sees 128 + its number).
void endInterrupted(int signal) {
    removeTemporaryFile();
    struct sigaction original = {};
    original.sa_handler = SIG_DFL;
    sigemptyset(&original.sa_mask);
    sigaction(signal, &original, nullptr);
    // Held until this handler returns, then it ends the run.
    raise(signal);
}

// The interrupting signals' handling while a temporary file exists; the
// handling before it is given back once the file is gone (renamed or
// removed), so a run leaves the signals as it found them. Both happen while
// the signals are held. A signal ignored by whoever started the run (nohup,
// a background job) stays ignored.
constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction gBefore[3];
bool gCaught[3] = {false, false, false};

void catchInterrupts() {
    struct sigaction interrupted = {};
    interrupted.sa_handler = endInterrupted;
    sigemptyset(&interrupted.sa_mask);
    for (int s : kInterrupts) sigaddset(&interrupted.sa_mask, s);
    interrupted.sa_flags = SA_RESTART;
    for (int i = 0; i < 3; ++i) {
        gCaught[i] = sigaction(kInterrupts[i], &interrupted, &gBefore[i]) == 0;
        if (gCaught[i] && gBefore[i].sa_handler == SIG_IGN) {
            sigaction(kInterrupts[i], &gBefore[i], nullptr);
            gCaught[i] = false;
        }
    }
}

void releaseInterrupts() {
    for (int i = 0; i < 3; ++i)
        if (gCaught[i]) sigaction(kInterrupts[i], &gBefore[i], nullptr);
    std::fill(gCaught, gCaught + 3, false);
}

// A new file of a unique name in the target's folder, named in gTemporary.
int createTemporary(const std::string& target) {
    const std::string name = folderOf(target) + "/.pixelsieve-XXXXXX";
    if (name.size() >= sizeof gTemporary) return -1;
    HoldInterrupts hold;
    catchInterrupts();
    std::memcpy(gTemporary, name.c_str(), name.size() + 1);
    const int fd = mkstemp(gTemporary);
    gTemporaryActive = fd >= 0;
    if (fd < 0) releaseInterrupts();
    return fd;
}

// Renames the temporary file over the target, or removes it when `ok` is
// false or the rename fails.
bool finishTemporary(const std::string& target, bool ok) {
    HoldInterrupts hold;
    ok = ok && rename(gTemporary, target.c_str()) == 0;
    if (!ok) unlink(gTemporary);
    gTemporaryActive = 0;
    releaseInterrupts();
    return ok;
}

bool replaceRegularFile(const std::string& target, const FileContent& content) {
    bool exists = false;
    struct stat existing;
    if (!mayReplace(target, exists, existing)) return false;
    const int fd = createTemporary(target);
    if (fd < 0) return false;
    bool ok = true;
    if (exists) {
        // Owner first: changing it may clear the set-id bits that the mode then
        // restores. Only root may give a file away; everyone else keeps theirs.
        if (fchown(fd, existing.st_uid, existing.st_gid) != 0) {
        }
        ok = fchmod(fd, existing.st_mode & 07777) == 0;
    } else {
        ok = fchmod(fd, defaultFileMode()) == 0;
    }
    // Not synced to the disk before the rename: that doubles the time of a
    // large conversion, and ext4 and btrfs write a file's data before a rename
    // over an existing file anyway. Every write and the close are checked.
    ok = ok && writeContent(fd, content);
    ok = close(fd) == 0 && ok;
    return finishTemporary(target, ok);
}

}  // namespace

bool writeStandardOutput(const FileContent& content) {
    std::FILE* out = runStreams().out;
    if (content.size > 0) std::fwrite(content.data, 1, static_cast<size_t>(content.size), out);
    if (content.lineFeedAfter) std::fputc('\n', out);
    return std::fflush(out) == 0 && !std::ferror(out);
}

bool writeWholeFile(const char* path, const FileContent& content) {
    if (path[0] == '\0') {
        errno = ENOENT;
        return false;
    }
    std::string target;
    bool found = false;
    if (!followLinks(path, target, found)) return false;
    // What the name leads to, links followed by the system: standard output
    // and devices are recognised even through /proc's links, which name no file.
    struct stat st;
    if (stat(path, &st) == 0) {
        if (isStandardOutput(st)) return writeStandardOutput(content);
        if (!S_ISREG(st.st_mode)) return writeInPlace(path, target, found, st, content);
    } else if (errno != ENOENT) {
        return false;
    }
    // Whether the target exists is decided again when it is opened: another
    // run may have replaced or created it since.
    return replaceRegularFile(target, content);
}

void removeTemporaryFile() {
    if (gTemporaryActive) unlink(gTemporary);
    gTemporaryActive = 0;
}
