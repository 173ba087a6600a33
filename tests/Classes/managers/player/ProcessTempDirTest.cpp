// The test processes' own folders: what an earlier process of the same id left is gone at the
// first use, the tests of one process share what they write, and the folder goes at exit.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "process_temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::string folderOf(const std::string& prefix, pid_t pid)
{
    return fs::temp_directory_path().string() + "/" + prefix + std::to_string(pid) + "/";
}

} // namespace

TEST(ProcessTempDir, StartsEmptyIsSharedWithinTheProcessAndGoesAtExit)
{
    const std::string stale = folderOf("kav_tempdir_test_", ::getpid());
    fs::create_directories(stale);
    std::ofstream(stale + "left.log") << "GET /notice/index.html\n";

    const std::string dir = kavtest::processTempDir("kav_tempdir_test_");
    EXPECT_EQ(stale, dir);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_FALSE(fs::exists(dir + "left.log"));
    std::ofstream(dir + "mine.log") << "kept\n";
    EXPECT_EQ(dir, kavtest::processTempDir("kav_tempdir_test_"));
    EXPECT_TRUE(fs::exists(dir + "mine.log"));

    // A child that makes its own folder and exits takes it away, and leaves the parent's.
    const pid_t child = fork();
    ASSERT_NE(-1, child);
    if (child == 0) {
        const std::string own = kavtest::processTempDir("kav_tempdir_child_");
        std::exit(fs::is_directory(own) ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_FALSE(fs::exists(folderOf("kav_tempdir_child_", child)));
    EXPECT_TRUE(fs::exists(dir + "mine.log"));
}
