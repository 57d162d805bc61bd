#pragma once
/// Writes pictures as PNG files (stb_image_write).
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

/// Writes width x height RGBA bytes (the top row first); false when the file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

}  // namespace zk
