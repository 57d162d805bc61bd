#pragma once
/// Meshes on the GPU, uploaded the first time they are drawn and kept per
/// Mesh. The cache holds a reference to each mesh it uploaded, so an address
/// never comes back as another mesh; meshes nobody else holds any more are
/// let go by prune().
#include <memory>
#include <unordered_map>

#include "platform/mesh.h"
#include "platform/sdl/gl.h"

namespace zk {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    GLsizei indexCount = 0;
    size_t bytes = 0;  ///< vertex and index data on the GPU
    Vec3 boundsMin{0};  ///< in the mesh's own space
    Vec3 boundsMax{0};
};

class GlMeshCache {
public:
    GlMeshCache() = default;
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;
    ~GlMeshCache();

    /// The uploaded mesh; null for an invalid or empty mesh.
    const GpuMesh* get(const std::shared_ptr<const Mesh>& mesh);
    /// Frees meshes that only the cache still holds.
    void prune();
    size_t size() const { return entries_.size(); }
    /// Vertex and index bytes of every mesh held.
    size_t bytes() const;

    /// Uploads a mesh owned by the renderer itself (the glow's quad).
    static GpuMesh upload(const Mesh& mesh);
    static void release(GpuMesh& m);

private:
    struct Entry {
        std::shared_ptr<const Mesh> keep;
        GpuMesh gpu;
        bool valid = false;
    };
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace zk
