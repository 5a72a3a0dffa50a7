// Output file naming, writing, and the guards around it.
#include "output/output_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bmp_bytes.h"

#ifndef _WIN32
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Binary mode keeps line endings as they are on disk, so a stray carriage return would show. A
// file that can't be opened reads as an empty string.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ResultText makeText(const std::string& s) {
    ResultText t;
    // The extra zeroed byte ends the text for c_str(); it is not counted in length.
    allocateBuffer(t.bytes, s.size() + 1, true);
    for (size_t i = 0; i < s.size(); ++i) t.bytes.data[i] = uint8_t(s[i]);
    t.length = s.size();
    return t;
}

// Both slashes count as separators on every platform, and whichever comes last decides, so
// "a/b\c.bmp" is cut after the backslash. The separator itself is kept, and a name without one
// gives a bare file name.
TEST(DefaultOutputPath, KeepsEverythingUpToTheLastSeparator) {
    struct Case { const char* input; const char* want; };
    for (Case c : {Case{"pics\\logo.bmp", "pics\\generatedPixelSieve.txt"},
                   Case{"C:/a/b.bmp", "C:/a/generatedPixelSieve.txt"},
                   Case{"logo.bmp", "generatedPixelSieve.txt"},
                   Case{"a/b\\c.bmp", "a/b\\generatedPixelSieve.txt"},
                   Case{"a\\b/c.bmp", "a\\b/generatedPixelSieve.txt"},
                   Case{"/", "/generatedPixelSieve.txt"}})
        EXPECT_EQ(defaultOutputPath(c.input), c.want) << c.input;
}

// The old content is 100 bytes and the new text 11, so anything left over from a longer file would
// show. The second write checks that finalLineFeed adds a single line feed that the text itself
// lacks.
TEST(WriteOutputFile, ReplacesAnExistingFileWithExactlyTheText) {
    const std::string path = writeTempFile(Bytes().fill(100, 'x'), "out.txt");
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    EXPECT_EQ(writeOutputFile(path, {input}, makeText("0b101\n0b000"), OutputMode()), WriteStatus::written);
    EXPECT_EQ(readFile(path), "0b101\n0b000");
    OutputMode source;
    source.finalLineFeed = true;
    EXPECT_EQ(writeOutputFile(path, {input}, makeText("int x;"), source), WriteStatus::written);
    EXPECT_EQ(readFile(path), "int x;\n");
}

// Covers a folder that does not exist and an empty path. Both must come back as a status the
// caller can report.
TEST(WriteOutputFile, UnopenableTargetIsReported) {
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    for (const std::string& path : {::testing::TempDir() + "no/such/dir/out.txt", std::string()})
        EXPECT_EQ(writeOutputFile(path, {input}, makeText("1"), OutputMode()), WriteStatus::cannotWrite) << path;
}

// The target is compared as a file, not as a spelling: a symbolic link to the input is refused
// too. The input is read back after each attempt, because a refusal that came after truncating it
// would already have lost the picture.
TEST(WriteOutputFile, NeverOverwritesTheInputFile) {
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    std::vector<std::string> spellings = {input};
#ifndef _WIN32
    const std::string link = input + ".link";
    // The temporary folder may still hold the link from an earlier run, and symlink() fails when
    // the name exists.
    std::remove(link.c_str());
    ASSERT_EQ(symlink(input.c_str(), link.c_str()), 0);
    spellings.push_back(link);
#endif
    for (const std::string& path : spellings) {
        EXPECT_EQ(writeOutputFile(path, {input}, makeText("1"), OutputMode()), WriteStatus::sameAsInput) << path;
        EXPECT_EQ(readFile(input), "bbbb");
    }
}

// Checks the whole input list, not just its first entry. The "/./" spelling differs as text but
// names the same file, and a hard link shares the file without being a link that could be
// followed, so comparing resolved paths would not catch it.
TEST(WriteOutputFile, NeverOverwritesALaterInputFile) {
    const std::string first = writeTempFile(Bytes().fill(4, 'a'), "first.bmp");
    const std::string later = writeTempFile(Bytes().fill(4, 'c'), "later.png");
    const size_t cut = later.find_last_of('/');
    std::vector<std::string> spellings = {later};
#ifndef _WIN32
    spellings.push_back(later.substr(0, cut) + "/./" + later.substr(cut + 1));
    const std::string hard = later + ".hard";
    std::remove(hard.c_str());
    ASSERT_EQ(link(later.c_str(), hard.c_str()), 0);
    spellings.push_back(hard);
#endif
    for (const std::string& path : spellings) {
        EXPECT_EQ(writeOutputFile(path, {first, later}, makeText("1"), OutputMode()), WriteStatus::sameAsInput)
            << path;
        EXPECT_EQ(readFile(later), "cccc");
    }
    // Standard input (given as no name) and names of no file shut nothing out.
    const std::string out = ::testing::TempDir() + "beside_inputs.txt";
    // Removing any earlier copy makes the write create the file, so the nameless and missing
    // inputs are tried against a target that does not exist yet.
    std::remove(out.c_str());
    EXPECT_EQ(writeOutputFile(out, {first, "", "no/such/picture.png"}, makeText("1"), OutputMode()),
              WriteStatus::written);
}

#ifndef _WIN32
// A fresh folder of its own, so that whatever a write leaves there shows.
std::string freshFolder() {
    std::string path = ::testing::TempDir() + "pixelsieve_folder_XXXXXX";
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
    // The slash added on return lets callers append a name directly.
    EXPECT_NE(mkdtemp(&path[0]), nullptr);
    return path + "/";
}

// Leaves out "." and ".." and sorts the rest, since readdir promises no order. A folder that can't
// be opened gives an empty list.
std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    DIR* d = opendir(folder.c_str());
    while (dirent* e = d != nullptr ? readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..") names.push_back(e->d_name);
    if (d != nullptr) closedir(d);
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WriteOutputFile, LinksAreFollowedToTheFileTheyName) {
    // out.txt -> sub/mid.txt -> real.txt (relative to sub/), and a link to a file not there yet.
    const std::string dir = freshFolder();
    ASSERT_EQ(mkdir((dir + "sub").c_str(), 0777), 0);
    std::ofstream(dir + "sub/real.txt") << "old";
    ASSERT_EQ(symlink("real.txt", (dir + "sub/mid.txt").c_str()), 0);
    ASSERT_EQ(symlink("sub/mid.txt", (dir + "out.txt").c_str()), 0);
    ASSERT_EQ(symlink("sub/new.txt", (dir + "dangling.txt").c_str()), 0);
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    EXPECT_EQ(writeOutputFile(dir + "out.txt", {input}, makeText("10"), OutputMode()), WriteStatus::written);
    EXPECT_EQ(writeOutputFile(dir + "dangling.txt", {input}, makeText("01"), OutputMode()), WriteStatus::written);
    EXPECT_EQ(readFile(dir + "sub/real.txt"), "10");
    EXPECT_EQ(readFile(dir + "sub/new.txt"), "01");
    struct stat st;
    // lstat looks at the link itself where stat would follow it, so this fails if the write had
    // put a plain file in the link's place. The listing after it shows that no helper file stays
    // behind in the target's folder.
    ASSERT_EQ(lstat((dir + "out.txt").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(namesIn(dir + "sub"), (std::vector<std::string>{"mid.txt", "new.txt", "real.txt"}));
}

// a points to b and b back to a, so following them never reaches a file. The write has to give up
// with a status, leaving both links and adding nothing to the folder.
TEST(WriteOutputFile, ALoopOfLinksIsNotWrittenAndLeavesNothing) {
    const std::string dir = freshFolder();
    ASSERT_EQ(symlink("b", (dir + "a").c_str()), 0);
    ASSERT_EQ(symlink("a", (dir + "b").c_str()), 0);
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    EXPECT_EQ(writeOutputFile(dir + "a", {input}, makeText("1"), OutputMode()), WriteStatus::cannotWrite);
    EXPECT_EQ(namesIn(dir), (std::vector<std::string>{"a", "b"}));
}

TEST(WriteOutputFile, AReadOnlyFileIsReplacedExactlyWhenItOpensForWriting) {
    // The system's own answer decides: root may write it, its owner may not.
    const std::string dir = freshFolder();
    const std::string path = dir + "out.txt";
    std::ofstream(path) << "old";
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    // Opens without O_TRUNC, so the probe leaves "old" in place for the check on a refused write.
    const int fd = open(path.c_str(), O_WRONLY);
    const bool writable = fd >= 0;
    if (writable) close(fd);
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    EXPECT_EQ(writeOutputFile(path, {input}, makeText("1"), OutputMode()),
              writable ? WriteStatus::written : WriteStatus::cannotWrite);
    EXPECT_EQ(readFile(path), writable ? "1" : "old");
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The permission bits must still be 0444 whether or not the write went through; a replacement
    // file created with default permissions would fail here.
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(namesIn(dir), std::vector<std::string>{"out.txt"});
}

// A device can't be swapped for a new file without destroying it, which a process run as root
// could do to /dev/null. The check afterwards confirms that it is still a character device.
TEST(WriteOutputFile, ADeviceIsWrittenInPlace) {
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    EXPECT_EQ(writeOutputFile("/dev/null", {input}, makeText("1"), OutputMode()), WriteStatus::written);
    struct stat st;
    ASSERT_EQ(stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}
#endif

}  // namespace
