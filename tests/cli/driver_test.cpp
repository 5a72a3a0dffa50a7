// Whole runs made in-process, one after another, with streams of their own:
// each run's bytes are what that run alone would give, whatever ran before.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "cli/driver.h"

namespace {

const char kPicture[] = "P1\n3 2\n1 0 1\n0 1 0\n";

struct Ran {
    int status;
    std::string out, err;
};

std::string contentOf(std::FILE* file) {
    std::string text;
    std::rewind(file);
    char block[4096];
    size_t n = 0;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) text.append(block, n);
    return text;
}

// One run in its own folder, given `in` as its standard input.
class InProcessRuns : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = ::testing::TempDir() + "pixelsieve_runs_XXXXXX";
        ASSERT_NE(mkdtemp(&folder_[0]), nullptr);
        std::FILE* f = std::fopen((folder_ + "/p.pbm").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fputs(kPicture, f);
        std::fclose(f);
        ASSERT_NE(getcwd(before_, sizeof before_), nullptr);
        ASSERT_EQ(chdir(folder_.c_str()), 0);
    }
    void TearDown() override {
        ASSERT_EQ(chdir(before_), 0);
        for (const char* name : {"p.pbm", "out.txt"}) unlink((folder_ + "/" + name).c_str());
        rmdir(folder_.c_str());
    }

    Ran run(std::vector<const char*> args, const std::string& in = "") {
        args.insert(args.begin(), "pixelsieve");
        RunStreams streams;
        streams.in = std::tmpfile();
        streams.out = std::tmpfile();
        streams.err = std::tmpfile();
        std::fwrite(in.data(), 1, in.size(), streams.in);
        std::rewind(streams.in);
        Ran ran;
        ran.status = runPixelSieve(static_cast<int>(args.size()), args.data(), streams);
        ran.out = contentOf(streams.out);
        ran.err = contentOf(streams.err);
        for (std::FILE* f : {streams.in, streams.out, streams.err}) std::fclose(f);
        return ran;
    }

    std::string folder_;
    char before_[4096];
};

TEST_F(InProcessRuns, EachRunStartsAsTheFirst) {
    const Ran alone = run({"p.pbm", "--format:hex"});
    EXPECT_EQ(alone.status, 0);
    EXPECT_NE(alone.out.find("PixelSieve =>"), std::string::npos);
    EXPECT_NE(alone.out.find("Result:\n"), std::string::npos);
    EXPECT_EQ(alone.err, "");
    // Quiet, its console on standard error, refused for --strict: none of it
    // stays for the run after.
    const std::vector<std::vector<const char*>> before = {
        {"p.pbm", "--quiet", "--format:hex"},
        {"p.pbm", "--format:hex", "--file-output:-"},
        {"p.pbm", "--strict", "--bogus"},
        {"missing.pbm"},
    };
    for (const auto& args : before) {
        run(args);
        const Ran again = run({"p.pbm", "--format:hex"});
        EXPECT_EQ(again.status, alone.status) << args[1];
        EXPECT_EQ(again.out, alone.out) << args[1];
        EXPECT_EQ(again.err, alone.err) << args[1];
    }
}

TEST_F(InProcessRuns, StandardStreamsAreTheGivenOnes) {
    // The file's bytes on the run's standard output (a hex file has no final
    // line feed, the quiet console's result has one).
    const Ran toOut = run({"p.pbm", "--quiet", "--format:hex", "--file-output:-"});
    EXPECT_EQ(toOut.status, 0);
    EXPECT_EQ(toOut.out, "4\nA");
    // Standard input as the picture.
    const Ran fromIn = run({"-", "--quiet", "--format:hex"}, kPicture);
    EXPECT_EQ(fromIn.status, 0);
    EXPECT_EQ(fromIn.out, "4\nA\n");
    // A refusal's reason line on the run's standard error.
    const Ran refused = run({"missing.pbm", "--quiet"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.compare(0, 24, "pixelsieve: missing.pbm:"), 0) << refused.err;
}

void marker(int) {}

TEST_F(InProcessRuns, WritingAFileLeavesTheSignalsAsTheyWere) {
    struct sigaction mine = {};
    mine.sa_handler = marker;
    sigemptyset(&mine.sa_mask);
    struct sigaction saved[3];
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(sigaction(signals[i], &mine, &saved[i]), 0);
    const Ran wrote = run({"p.pbm", "--quiet", "--format:hex", "--file-output:out.txt"});
    EXPECT_EQ(wrote.status, 0);
    for (int i = 0; i < 3; ++i) {
        struct sigaction now;
        ASSERT_EQ(sigaction(signals[i], &saved[i], &now), 0);
        EXPECT_EQ(now.sa_handler, &marker) << signals[i];
    }
    std::FILE* f = std::fopen("out.txt", "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(contentOf(f), "4\nA");
    std::fclose(f);
}

}  // namespace
