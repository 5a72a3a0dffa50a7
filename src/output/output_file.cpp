/*
 * Chooses the default output path and passes rendered text to the platform's writers. Both writers
 * hand over the length without the NUL, and the mode decides on the final line feed and text
 * translation.
 */
#include "output/output_file.h"

#include <cerrno>

#include "platform/files.h"
#include "platform/replace_file.h"

std::string defaultOutputPath(const std::string& inputPath, const char* extension) {
    size_t cut = inputPath.find_last_of("\\/");
    // "in/a.bmp" keeps "in/"; without a separator the name stays relative to the current
    // directory.
    std::string dir = cut == std::string::npos ? std::string() : inputPath.substr(0, cut + 1);
    return dir + kDefaultOutputStem + extension;
}

WriteStatus writeOutputFile(const std::string& path, const std::vector<std::string>& inputPaths,
                            const ResultText& text, const OutputMode& mode, int* systemError) {
    // Checked before writing, because replacing an input would destroy the picture.
    for (const std::string& input : inputPaths)
        if (isSameFile(path.c_str(), input.c_str())) return WriteStatus::sameAsInput;
    FileContent content;
    content.data = text.bytes.data;
    content.size = text.length;
    content.lineFeedAfter = mode.finalLineFeed;
    content.text = !mode.binary;
    // Cleared so that a failure that sets no errno reports 0, not an older error.
    errno = 0;
    if (writeWholeFile(path.c_str(), content)) return WriteStatus::written;
    if (systemError != nullptr) *systemError = errno;
    return WriteStatus::cannotWrite;
}

bool writeStandardOutput(const ResultText& text, const OutputMode& mode) {
    FileContent content;
    content.data = text.bytes.data;
    content.size = text.length;
    content.lineFeedAfter = mode.finalLineFeed;
    content.text = !mode.binary;
    return writeStandardOutput(content);
}
