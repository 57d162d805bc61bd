/*
 * Turns meshes into GPU buffers and keeps them for reuse, keyed by the mesh's address. get uploads
 * on a miss and afterwards returns the stored entry, so later edits to a mesh's data are not
 * picked up. prune drops entries whose mesh has no other owner. Uploading and freeing both need
 * the GL context to be current, at destruction too.
 */
#include "platform/sdl/gl_mesh_cache.h"

#include <algorithm>
#include <vector>

namespace zk {

namespace {

/// Smooth normals from the triangles, for meshes made without any.
std::vector<Vec3> normalsOf(const Mesh& m) {
    std::vector<Vec3> n(m.vertices.size(), Vec3(0));
    // The i + 2 bound ignores leftover indices that do not fill a triangle.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const Vec3& a = m.vertices[m.indices[i]];
        const Vec3& b = m.vertices[m.indices[i + 1]];
        const Vec3& c = m.vertices[m.indices[i + 2]];
        // Left unnormalised on purpose of weighting: the cross product's length is twice the
        // triangle's area, so larger triangles pull a shared vertex's normal harder.
        Vec3 f = glm::cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) n[m.indices[i + k]] += f;
    }
    // A vertex no triangle uses, or whose sum cancels out, gets straight up; normalising a zero
    // vector would give NaN.
    for (Vec3& v : n) v = glm::length(v) > 0 ? glm::normalize(v) : Vec3(0, 1, 0);
    return n;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [k, e] : entries_) release(e.gpu);
}

// Interleaves the vertices into one buffer. The result is not entered in the cache, so a direct
// caller must release it. Normals and uvs, when present, need one element per vertex.
GpuMesh GlMeshCache::upload(const Mesh& m) {
    GpuMesh g;
    if (m.vertices.empty() || m.indices.empty()) return g;
    const std::vector<Vec3> made = m.normals.empty() ? normalsOf(m) : std::vector<Vec3>{};
    // Refers to the mesh's own normals without copying them; made has to outlive this reference.
    const std::vector<Vec3>& normals = m.normals.empty() ? made : m.normals;
    std::vector<float> data;
    data.reserve(m.vertices.size() * 8);
    // Starting at a real vertex keeps the origin out of the bounds: x from 5 to 7 gives a minimum
    // of 5, not 0.
    g.boundsMin = g.boundsMax = m.vertices[0];
    for (size_t i = 0; i < m.vertices.size(); ++i) {
        const Vec3& p = m.vertices[i];
        const Vec3& n = normals[i];
        const Vec2 uv = m.uvs.empty() ? Vec2(0) : m.uvs[i];
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
        g.boundsMin = glm::min(g.boundsMin, p);
        g.boundsMax = glm::max(g.boundsMax, p);
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The vertex array records this binding, so it must be bound by now and the index buffer must
    // stay bound until it is unbound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(uint32_t)),
                 m.indices.data(), GL_STATIC_DRAW);
    // A vertex takes 32 bytes: position at 0, normal at 12, uv at 24. Shaders must use locations
    // 0, 1 and 2 to match.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(m.indices.size());
    g.bytes = data.size() * sizeof(float) + m.indices.size() * sizeof(uint32_t);
    return g;
}

void GlMeshCache::release(GpuMesh& g) {
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = GpuMesh{};
}

const GpuMesh* GlMeshCache::get(const std::shared_ptr<const Mesh>& mesh) {
    if (!mesh) return nullptr;
    auto it = entries_.find(mesh.get());
    if (it == entries_.end()) {
        Entry e;
        e.keep = mesh;
        // Unusable meshes are stored too, so they are checked only once and then answer null.
        e.valid = mesh->isValid() && !mesh->indices.empty();
        if (e.valid) e.gpu = upload(*mesh);
        it = entries_.emplace(mesh.get(), std::move(e)).first;
    }
    // The pointer survives later insertions, since unordered_map does not move its elements, but
    // not the pruning of this entry.
    return it->second.valid ? &it->second.gpu : nullptr;
}

size_t GlMeshCache::bytes() const {
    size_t n = 0;
    for (const auto& [k, e] : entries_) n += e.gpu.bytes;
    return n;
}

void GlMeshCache::prune() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A count of 1 is the entry's own keep, so nobody else can ask for this mesh again.
        if (it->second.keep.use_count() == 1) {
            release(it->second.gpu);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace zk
