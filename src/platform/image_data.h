#pragma once
/// A picture in memory, handed to the renderer by name: a sprite for the UI
/// or a texture for materials.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zk {

struct ImageData {
    int width = 0;
    int height = 0;
    /// width x height pixels, 4 bytes each (straight alpha), the top row first.
    std::vector<uint8_t> rgba;
    /// Nine-slice borders in pixels (left, bottom, right, top): the corners keep
    /// their size when the sprite is stretched. All 0: stretched whole.
    std::array<float, 4> border{0, 0, 0, 0};
    /// UI units one pixel of the border takes (sprites drawn at twice the
    /// detail of the UI's units use 0.5).
    float borderUnitsPerPixel = 0.5f;
    /// Textures only: repeat beyond 0..1 instead of clamping at the edge.
    bool repeat = false;

    bool isValid() const { return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4; }
};

/// Makes the picture of a name on demand; none when the name is unknown.
using ImageProvider = std::function<std::optional<ImageData>(const std::string& name)>;

}  // namespace zk
