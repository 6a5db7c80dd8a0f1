// The writer that replaces the user's files: through chains of links, keeping the target's
// mode, and never a plain file put over a link.
#include "core/FileReplace.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

namespace torvane {
namespace {

namespace fs = std::filesystem;

// Reads the whole file as bytes, so the check sees exactly what ReplaceFile wrote.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FileReplaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        // A random folder name keeps concurrent runs from sharing files.
        root_ = fs::temp_directory_path() / ("torvane-replace-" + std::to_string(rd()));
        fs::create_directories(root_ / "a");
        fs::create_directories(root_ / "b");
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of TearDown.
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

TEST_F(FileReplaceTest, WritesTheEndOfAChainOfLinksAndKeepsItsMode) {
    const fs::path real = root_ / "a" / "real.rk";
    // The old content is longer than "new", so a leftover tail would show in ReadText.
    std::ofstream(real) << "old content, longer than the new";
    fs::permissions(real, fs::perms(0640));
    fs::create_symlink("../a/real.rk", root_ / "b" / "one");  // relative to its folder
    fs::create_symlink(root_ / "b" / "one", root_ / "two");   // absolute

    std::string error;
    // The path "two" points to b/one, and b/one points to a/real.rk, so the write must follow both
    // links.
    ASSERT_TRUE(ReplaceFile(root_ / "two", "new", {}, &error)) << error;
    EXPECT_EQ(ReadText(real), "new");
    EXPECT_TRUE(fs::is_symlink(root_ / "two"));
    EXPECT_TRUE(fs::is_symlink(root_ / "b" / "one"));
    EXPECT_EQ(fs::status(real).permissions(), fs::perms(0640));
    // Folder a must still hold only real.rk, so no temporary or extra file is left beside the
    // target.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "a"), fs::directory_iterator()), 1);
}

TEST_F(FileReplaceTest, ALoopOfLinksIsRefusedAndStaysALoop) {
    fs::create_symlink("y", root_ / "x");
    fs::create_symlink("x", root_ / "y");
    std::string error;
    EXPECT_FALSE(ReplaceFile(root_ / "x", "new", {}, &error));
    // The loop is reported with the ELOOP message, and both links stay as they were.
    EXPECT_EQ(error, std::strerror(ELOOP));
    EXPECT_TRUE(fs::is_symlink(root_ / "x"));
    EXPECT_TRUE(fs::is_symlink(root_ / "y"));
}

}  // namespace
}  // namespace torvane
