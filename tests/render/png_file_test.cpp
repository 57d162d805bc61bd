// A picture is written whole or reported: a full device, a missing folder or
// a file-size limit fail with the reason, and no half-written file is left.
#include <gtest/gtest.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/sdl/png_file.h"
#include "platform/temporary_dir.h"

namespace {

namespace fs = std::filesystem;

/// A picture of noise: it does not compress to nothing.
std::vector<uint8_t> noise(int w, int h) {
    // Four bytes per pixel, so the 40 x 30 picture takes 4800 bytes.
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    uint32_t x = 12345;
    // The generator wraps modulo 2^32 and its low bits repeat after short periods, so the top byte
    // is taken. The fixed seed gives the same pixels on each call.
    for (uint8_t& b : px) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 24);
    return px;
}

// A temporary directory that lives as long as the object. The tests write inside it, and the
// destructor removes it with its contents.
struct Folder {
    std::string path;
    Folder() {
        std::string why;
        path = zk::makeTemporaryDir("zarnok-png", why);
    }
    ~Folder() {
        // With an error code, remove_all reports a failed removal instead of throwing out of the
        // destructor, which would end the process.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

}  // namespace

TEST(PngFile, APictureWrittenReadsBackThePixels) {
    Folder dir;
    ASSERT_FALSE(dir.path.empty());
    const std::string path = dir.path + "/a.png";
    const std::vector<uint8_t> px = noise(40, 30);
    // Starts non-empty, so the check below shows that a successful write clears the reason.
    std::string why = "unset";
    ASSERT_TRUE(zk::writePng(path, 40, 30, px, &why));
    EXPECT_EQ(why, "");
    int w = 0, h = 0, n = 0;
    unsigned char* back = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_TRUE(std::equal(px.begin(), px.end(), back));
    stbi_image_free(back);
}

TEST(PngFile, APictureThatCannotBeWrittenIsReportedWithItsReason) {
    Folder dir;
    struct Case {
        std::string path;
        const char* reason;
    };
    // Opening /dev/full succeeds and writing to it fails, while the other two paths already fail
    // on opening.
    for (const Case& c : {Case{"/dev/full", "No space left on device"},
                          Case{dir.path + "/no/such/folder/a.png", "No such file or directory"},
                          Case{dir.path, "Is a directory"}}) {
        std::string why;
        EXPECT_FALSE(zk::writePng(c.path, 40, 30, noise(40, 30), &why)) << c.path;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
    }
}

TEST(PngFile, AFileCutShortByASizeLimitIsReportedAndRemoved) {
    Folder dir;
    const std::string path = dir.path + "/cut.png";
    // In a child: the limit and the ignored SIGXFSZ are the whole process's.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Left at its default, the signal would kill the child at the limit. Ignored, the write
        // fails with "File too large" instead.
        signal(SIGXFSZ, SIG_IGN);
        // The picture is 64 * 64 * 4 = 16384 bytes of noise, far above 1000 even when compressed.
        rlimit limit{1000, 1000};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        std::string why;
        const bool wrote = zk::writePng(path, 64, 64, noise(64, 64), &why);
        // _exit skips destructors, so the child does not remove the folder that the parent still
        // has to look into.
        _exit(wrote ? 11 : why.find("File too large") == std::string::npos ? 12 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "11: reported written; 12: another reason";
    EXPECT_FALSE(fs::exists(path)) << "the cut file is left";
}
