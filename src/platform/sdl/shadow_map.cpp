/*
 * Makes a depth texture with its framebuffer and aims an orthographic light view at a world box.
 * create comes first, because fit divides by the size and begin binds the framebuffer it makes;
 * then fit sets the matrix and begin readies the target for the depth pass.
 */
#include "platform/sdl/shadow_map.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace zk {

ShadowMap::~ShadowMap() {
    if (texture_) glDeleteTextures(1, &texture_);
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
}

bool ShadowMap::create(int size) {
    size_ = size;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Hardware comparison: each lookup is already a 2x2 filtered test.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    // There is no colour attachment, so drawing to and reading from colour are both switched off.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void ShadowMap::fit(const Vec3& toLight, const Vec3& boxMin, const Vec3& boxMax) {
    const Vec3 dir = glm::normalize(toLight);
    // A light within about 18 degrees of vertical would be nearly parallel to the Y axis, and
    // lookAt cannot build a view from parallel directions, so Z serves as up.
    const Vec3 up = std::abs(dir.y) > 0.95f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    const Vec3 centre = (boxMin + boxMax) * 0.5f;
    const Mat4 view = glm::lookAt(centre + dir, centre, up);
    // The box's corners seen from the light give the tightest square of texels.
    Vec3 lo(1e9f), hi(-1e9f);
    for (int k = 0; k < 8; ++k) {
        const Vec3 corner(k & 1 ? boxMax.x : boxMin.x, k & 2 ? boxMax.y : boxMin.y, k & 4 ? boxMax.z : boxMin.z);
        const Vec3 v(view * Vec4(corner, 1));
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    const float pad = 0.05f;
    // The view looks down negative Z, so the signs flip and hi.z becomes the near side: depths
    // from -4 to 6 give near -6.05 and far 4.05. A negative near is fine in an orthographic view.
    const Mat4 proj = glm::ortho(lo.x - pad, hi.x + pad, lo.y - pad, hi.y + pad, -hi.z - pad, -lo.z + pad);
    viewProj_ = proj * view;
    texelWorld_ = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(size_);
}

// Leaves the framebuffer and viewport set to the map; the caller sets its own again afterwards.
// The clear only works while depth writes are on.
void ShadowMap::begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace zk
