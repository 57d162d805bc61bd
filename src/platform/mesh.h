#pragma once
/// Triangle mesh data, made in code and shared by pointer between renderers.
///
/// Winding: a triangle (a, b, c) has cross(b - a, c - a) pointing out of the
/// surface (the renderer draws those with glFrontFace(GL_CW), see camera.h).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math.h"

namespace zk {

struct Mesh {
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;     ///< one per vertex, or none
    std::vector<Vec2> uvs;         ///< one per vertex, or none
    std::vector<uint32_t> indices;  ///< three per triangle

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return indices.size() / 3; }

    /// Whole triangles, indices in range, per-vertex arrays empty or one per vertex.
    bool isValid() const {
        if (indices.size() % 3 != 0) return false;
        if (!normals.empty() && normals.size() != vertices.size()) return false;
        if (!uvs.empty() && uvs.size() != vertices.size()) return false;
        for (uint32_t i : indices)
            if (i >= vertices.size()) return false;
        return true;
    }
};

}  // namespace zk
