#pragma once
/// The key light's depth map: the shadows on the board, softened by sampling
/// it at several points (percentage-closer filtering in the surface shader).
#include "platform/math.h"
#include "platform/sdl/gl.h"

namespace zk {

class ShadowMap {
public:
    ShadowMap() = default;
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;
    ~ShadowMap();

    bool create(int size);
    int size() const { return size_; }
    GLuint texture() const { return texture_; }

    /// Aims the light's view at a world box holding everything that casts or takes shadows.
    void fit(const Vec3& toLight, const Vec3& boxMin, const Vec3& boxMax);
    /// World -> the map's clip space.
    const Mat4& lightViewProj() const { return viewProj_; }
    /// World units one texel covers.
    float texelWorld() const { return texelWorld_; }

    /// Binds the map as the target, cleared.
    void begin();

private:
    int size_ = 0;
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
    Mat4 viewProj_{1};
    float texelWorld_ = 0.01f;
};

}  // namespace zk
