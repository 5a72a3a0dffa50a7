// Output file naming, writing, and the guards around it.
#include "output/output_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bmp_bytes.h"

#ifndef _WIN32
#include <unistd.h>
#endif

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ResultText makeText(const std::string& s) {
    ResultText t;
    allocateBuffer(t.bytes, s.size() + 1, true);
    for (size_t i = 0; i < s.size(); ++i) t.bytes.data[i] = uint8_t(s[i]);
    t.length = s.size();
    return t;
}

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

TEST(WriteOutputFile, WritesExactlyTheTextAndReports) {
    const std::string path = writeTempFile(Bytes().fill(100, 'x'), "out.txt");  // an existing file is emptied
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(writeOutputFile(path, input, makeText("0b101\n0b000"), OutputMode()));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nWriting generated mono-Bitmap to " + path + " => Done.");
    EXPECT_EQ(readFile(path), "0b101\n0b000");
}

TEST(WriteOutputFile, UnopenableTargetIsReported) {
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    const std::string path = ::testing::TempDir() + "no/such/dir/out.txt";
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(writeOutputFile(path, input, makeText("1"), OutputMode()));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "\nWriting generated mono-Bitmap to " + path + " => Cannot write \"" + path + "\"!");
}

TEST(WriteOutputFile, NeverOverwritesTheInputFile) {
    const std::string input = writeTempFile(Bytes().fill(4, 'b'), "in.bmp");
    std::vector<std::string> spellings = {input};
#ifndef _WIN32
    const std::string link = input + ".link";
    std::remove(link.c_str());
    ASSERT_EQ(symlink(input.c_str(), link.c_str()), 0);
    spellings.push_back(link);
#endif
    for (const std::string& path : spellings) {
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(writeOutputFile(path, input, makeText("1"), OutputMode()));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\nWriting generated mono-Bitmap to " + path +
                                                               " => Refusing to overwrite the input file \"" +
                                                               path + "\"!");
        EXPECT_EQ(readFile(input), "bbbb");
    }
}

}  // namespace
