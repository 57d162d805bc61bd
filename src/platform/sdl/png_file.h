#pragma once
/// Writes pictures as PNG files (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

/// Writes width x height RGBA bytes (the top row first). False, with the
/// reason in `why`, when the whole file did not reach the disk (then no
/// half-written file is left).
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string* why = nullptr);

}  // namespace zk
