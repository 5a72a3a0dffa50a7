/*
 * Turns failure codes into the short phrases a user reads: system error numbers, load statuses,
 * memory needs and rejected arguments. Each function returns a fresh string and keeps no state, so
 * they can be called in any order. loadReason leans on systemReason when a file cannot be opened
 * and on byteSize when a stream exceeds its limit; memoryReason uses byteSize for both of its
 * figures. The phrases are fragments without a final full stop, and a ';' sets off the advice that
 * follows a reason.
 */
#include "cli/reasons.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "load/load_picture.h"

std::string systemReason(int error) {
    switch (error) {
        // Zero means no error number was recorded; strerror would describe it as a success.
        case 0: return "cannot be read or written";
        case ENOENT: return "no such file";
        case EACCES: return "permission denied";
        case EISDIR: return "is a folder";
        case ENOTDIR: return "a part of the path is not a folder";
        case ENAMETOOLONG: return "name too long";
        case ENOSPC: return "no space left on the device";
        case EFBIG: return "file too large (a file size limit)";
        case EROFS: return "read-only file system";
        case ENOMEM: return "not enough memory";
        case EIO: return "input/output error";
        case EPERM: return "operation not permitted";
        case EEXIST: return "file exists";
        case EBUSY: return "in use by another program";
#ifdef ELOOP
        // The guarded codes are not defined on every platform, so naming them unconditionally
        // could break the build.
        case ELOOP: return "too many symbolic links";
#endif
#ifdef EDQUOT
        case EDQUOT: return "disk quota exceeded";
#endif
#ifdef ETXTBSY
        case ETXTBSY: return "a running program";
#endif
        default: break;
    }
    std::string text = std::strerror(error);
    // Lowers the first capital to match the phrases above, but leaves a leading acronym alone:
    // "Bad address" becomes "bad address", while a text starting with "RPC" stays.
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && !(text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z'))
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

std::string byteSize(uint64_t bytes) {
    static const char* const units[] = {"KiB", "MiB", "GiB", "TiB", "PiB", "EiB"};
    if (bytes < 1024) return std::to_string(bytes) + " bytes";
    double value = static_cast<double>(bytes) / 1024;
    int unit = 0;
    // Stopping at 5 keeps the index inside the table; even the largest 64-bit count is about 16
    // EiB. For example, 3565158 bytes are 3481.6 KiB, divided once more to give "3.4 MiB".
    while (value >= 1024 && unit < 5) {
        value /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %s", value, units[unit]);
    return text;
}

std::string memoryReason(uint64_t need, uint64_t available) {
    // UINT64_MAX is the planners' mark for a need that cannot be held, not a size to print.
    if (need == UINT64_MAX) return "needs more memory than this system can address";
    return "needs " + byteSize(need) + " of memory, " + byteSize(available) + " available";
}

std::string loadReason(LoadStatus status, const LoadProblem& problem) {
    const std::string& what = problem.what;
    switch (status) {
        case LoadStatus::ok: return what;  // a warning: pixel data cut short
        case LoadStatus::cannotOpen: return systemReason(problem.systemError);
        case LoadStatus::notAPicture:
            return (what.empty() ? std::string("not a picture") : what) + "; pixelsieve reads " + readableFormats();
        case LoadStatus::damaged: return what.empty() ? std::string("damaged") : what;
        case LoadStatus::unsupported:
            // A loader that knows a better way out says it after a ';'.
            if (what.find(';') != std::string::npos) return what;
            return (what.empty() ? std::string("a kind of picture pixelsieve does not decode") : what) +
                   "; save it as an uncompressed BMP or a PNG";
        case LoadStatus::tooLarge: return what.empty() ? std::string("too many pixels") : what;
        case LoadStatus::outOfMemory:
            // A stream limit takes precedence over the loader's own text.
            if (problem.streamLimit != 0)
                return "reading it needs more than the " + byteSize(problem.streamLimit) + " of memory available";
            return what.empty() ? std::string("not enough memory to decode it") : what;
    }
    return what;
}

std::string argumentReason(const RejectedArgument& r) {
    std::string reason;
    switch (r.reason) {
        case RejectReason::unknownSwitch: reason = "unknown switch"; break;
        // The advice is the whole message here, with no general reason before it.
        case RejectReason::notASwitch: return r.advice;
        case RejectReason::repeated: reason = "repeated switch"; break;
        case RejectReason::noValueTaken: reason = "takes no value"; break;
        case RejectReason::valueMissing: reason = "needs a value"; break;
        case RejectReason::unknownChoice:
        case RejectReason::unknownFormat: reason = "unknown value"; break;
        case RejectReason::malformedValue: reason = "malformed value"; break;
        case RejectReason::otherFormat: reason = "no effect"; break;
        case RejectReason::unsupported: reason = "unsupported value"; break;
    }
    // With advice "x", a repeated switch reads "repeated switch; x"; without any, no dangling ';'
    // is left.
    return r.advice.empty() ? reason : reason + "; " + r.advice;
}
