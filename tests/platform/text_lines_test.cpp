// Scripts are read whole with limits: a folder, a device that never ends or
// a file far larger than any script is refused, never read forever.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/temporary_dir.h"
#include "platform/text_lines.h"

namespace fs = std::filesystem;

TEST(TextLines, AFileIsReadAsItsLines) {
    std::string why;
    const std::string dir = zk::makeTemporaryDir("zarnok-lines", why);
    ASSERT_FALSE(dir.empty()) << why;
    const std::string path = dir + "/s.txt";
    // The text mixes both line endings, holds an empty line and ends without a newline. The
    // expected list drops the carriage returns, keeps the empty line and still counts the
    // unfinished last one.
    std::ofstream(path) << "wait 1\r\n\r\n# a comment\nframes 2";
    std::vector<std::string> lines;
    ASSERT_TRUE(zk::readTextLines(path, lines, why)) << why;
    EXPECT_EQ(lines, (std::vector<std::string>{"wait 1", "", "# a comment", "frames 2"}));
    fs::remove_all(dir);
}

TEST(TextLines, WhatIsNoScriptIsRefusedWithAReason) {
    std::string why;
    const std::string dir = zk::makeTemporaryDir("zarnok-lines", why);
    ASSERT_FALSE(dir.empty()) << why;
    std::ofstream(dir + "/long-line.txt") << std::string(2000, 'a') << "\n";
    // Each of these 600 lines is empty, so the limit on a line's length cannot trip and only the
    // limit on the whole can.
    std::ofstream(dir + "/large.txt") << std::string(600, '\n');
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {dir, "is a folder, not a file"},
        {dir + "/missing.txt", "cannot read"},
        {"/dev/zero", "a line longer than 100 characters"},
        {dir + "/long-line.txt", ":1: a line longer than 100 characters"},
        {dir + "/large.txt", "is longer than 500 bytes"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        std::string error;
        // The limits are 500 bytes in all and 100 characters a line. The long line breaks both,
        // with 2001 bytes, yet the line limit must be the reason given.
        EXPECT_FALSE(zk::readTextLines(c.path, lines, error, {500, 100})) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.path << ": " << error;
    }
    fs::remove_all(dir);
}
