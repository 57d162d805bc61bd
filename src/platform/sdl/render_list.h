#pragma once
/// What one frame draws, gathered from the loaded scenes: mesh renderers with
/// their world matrices, glows, 3D texts, the key light and the camera seen.
#include <vector>

#include "platform/math.h"

namespace zk {

class Camera;
class Engine;
class Glow;
class GlMeshCache;
class MeshRenderer;
class TextMesh;
struct GpuMesh;
struct Material;

struct MeshItem {
    const MeshRenderer* renderer = nullptr;
    const Material* material = nullptr;
    const GpuMesh* gpu = nullptr;
    Mat4 model{1};
    Vec3 centre{0};  ///< world centre of its bounds
    float radius = 0;  ///< world radius of its bounds
    Vec3 boundsMin{0}, boundsMax{0};  ///< its world box
    bool sorted() const;  ///< drawn after everything opaque, back to front
};

struct GlowItem {
    const Glow* glow = nullptr;
    Vec3 centre{0};
    float radius = 0;
};

struct TextItem {
    const TextMesh* text = nullptr;
    Mat4 model{1};  ///< the object's, scaled by the text's character size
};

struct KeyLight {
    Vec3 toLight{0.35f, 0.85f, -0.4f};  ///< unit, from the surface toward the light
    Vec3 color{1, 1, 1};               ///< colour x intensity
    bool shadows = true;
};

struct RenderList {
    std::vector<MeshItem> meshes;
    std::vector<GlowItem> glows;
    std::vector<TextItem> texts;
    KeyLight light;
    Camera* camera = nullptr;  ///< the camera seen; null: nothing but the backdrop and UI
    /// A world box round everything opaque (what casts and takes shadows); empty when min > max.
    Vec3 shadowMin{1}, shadowMax{-1};

    void clear();
};

/// Gathers the frame from every loaded scene of the engine (active objects,
/// enabled components only). Meshes go to the GPU on the way.
void gatherRenderList(Engine& engine, GlMeshCache& meshes, RenderList& out);

}  // namespace zk
