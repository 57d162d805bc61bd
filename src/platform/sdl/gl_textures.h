#pragma once
/// Textures of materials by name, made on first use from the image provider.
#include <string>
#include <unordered_map>

#include "platform/sdl/gl.h"
#include "platform/image_data.h"

namespace zk {

/// A 2D texture from a picture: premultiplied alpha, mipmapped. A picture
/// wider or taller than `maxSize` (0: any size) keeps only its smaller levels.
GLuint uploadTexture(const ImageData& image, bool mipmaps, int maxSize = 0);

/// The next mipmap level of premultiplied RGBA pixels: each pixel the mean
/// of the (up to) four below it; width and height halve, never below 1.
std::vector<uint8_t> halfSize(const std::vector<uint8_t>& px, int width, int height);

class GlTextureStore {
public:
    GlTextureStore() = default;
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;
    ~GlTextureStore();

    void setProvider(ImageProvider p) { provider_ = std::move(p); }
    /// The largest side a texture keeps (0: any); set before the first get().
    void setMaxSize(int size) { maxSize_ = size; }
    /// The texture of this name; 0 (logged once) when nobody can make it.
    GLuint get(const std::string& name);
    /// What the textures made so far take, with their mipmaps.
    size_t bytes() const { return bytes_; }

private:
    ImageProvider provider_;
    std::unordered_map<std::string, GLuint> textures_;
    size_t bytes_ = 0;
    int maxSize_ = 0;
};

}  // namespace zk
