/*
 * Encodes RGBA pixels to PNG in memory first, then writes the finished bytes to disk in one go. A
 * picture that fails the size check or the encoder therefore never touches an existing file at
 * that path. Both steps report through one text, where empty means success.
 */
#include "platform/sdl/png_file.h"

#include <stb_image_write.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zk {

namespace {

/// The file's bytes, in full or not at all: a write, flush or close that
/// fails (a full disk, /dev/full) is reported, and a regular file left
/// half-written is removed.
std::string writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::strerror(errno);
    std::string why;
    if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fflush(f) != 0) why = std::strerror(errno);
    // Closes after a failed write too, and keeps the earlier reason, which is the one that
    // explains the failure.
    if (std::fclose(f) != 0 && why.empty()) why = std::strerror(errno);
    struct stat st {};
    const bool regular = stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    if (why.empty() && regular && st.st_size != static_cast<off_t>(bytes.size()))
        why = "the file holds " + std::to_string(st.st_size) + " bytes of " + std::to_string(bytes.size());
    // Only a regular file is removed: a device given as the path must stay.
    if (!why.empty() && regular) std::remove(path.c_str());
    return why;
}

}  // namespace

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba, std::string* why) {
    std::string problem;
    std::vector<uint8_t> png;
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        problem = "no picture to write";
    } else {
        auto append = [](void* out, void* data, int size) {
            const auto* b = static_cast<const uint8_t*>(data);
            static_cast<std::vector<uint8_t>*>(out)->insert(static_cast<std::vector<uint8_t>*>(out)->end(), b, b + size);
        };
        if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0 || png.empty())
            problem = "the picture could not be encoded";
        else
            problem = writeFile(path, png);
    }
    // Written on success as well, so a reason left from an earlier call is cleared.
    if (why) *why = problem;
    return problem.empty();
}

}  // namespace zk
