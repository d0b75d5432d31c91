#pragma once

#include "engine/draw/Picture.h"
#include "engine/draw/PrimitiveMesh.h"
#include "engine/draw/SceneShapes.h"
#include "engine/render/ui/UiPainter.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Camera;

// Draws the current scene with the current OpenGL context: each enabled camera in depth order (those with a
// target texture into that texture, the others onto the screen), lit by the first light, fogged towards
// the skybox's colour; then the UI painted by cairo, blended over it with premultiplied alpha. Draw
// distance follows the device's quality level; from `shadow_quality` up, what stands within the shadow
// distance of a perspective camera casts a shadow along the light.
class FrameRenderer {
public:
    explicit FrameRenderer(std::vector<SceneShapes::Source> sources = {});
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // One frame of width x height into the renderer's own framebuffer.
    void draw(int width, int height);
    // The last frame drawn.
    Picture read_pixels() const;
    // The last frame onto the framebuffer bound as 0 (a window's), scaled to its size.
    void present(int width, int height) const;

    // How often the UI picture was painted again, for tests and benchmarks.
    int ui_paints() const { return ui_paints_; }

    static constexpr int target_texture_size = 512;
    static constexpr int shadow_quality = 2;
    static constexpr Color default_sky{0.55f, 0.70f, 0.90f, 1};
    static constexpr Color empty_screen{24 / 255.0f, 24 / 255.0f, 24 / 255.0f, 1};

private:
    struct Target {
        std::uint32_t framebuffer = 0;
        std::uint32_t color = 0; // a texture
        std::uint32_t depth = 0; // a renderbuffer
        int width = 0;
        int height = 0;
    };
    struct Mesh {
        std::uint32_t vao = 0;
        std::uint32_t vbo = 0;
        int vertices = 0;
    };
    // The instances of one frame, one list per primitive.
    using Batches = std::array<std::vector<float>, PrimitiveMesh::kinds>;

    void fit(Target& target, int width, int height);
    static void release(Target& target);
    void draw_world(const Camera& camera, const SceneShapes::Frame& frame, const Target& target,
                    bool clear_color);
    void draw_batches(const Batches& batches);
    void draw_shadows(const Camera& camera, const SceneShapes::Frame& frame);
    void draw_ui(const SceneShapes::Frame& frame, int width, int height);
    void upload_tiles(int width, int height);
    void draw_quad(std::uint32_t texture, float x0, float y0, float x1, float y1, bool flip) const;
    static float draw_distance();
    static float shadow_reach();

    SceneShapes shapes_;
    UiPainter painter_;
    Target screen_;
    std::map<std::string, Target> textures_;
    std::uint32_t world_program_ = 0;
    std::uint32_t quad_program_ = 0;
    std::array<Mesh, PrimitiveMesh::kinds> meshes_{};
    std::uint32_t instance_vbo_ = 0;
    std::uint32_t quad_vao_ = 0;
    std::uint32_t quad_vbo_ = 0;
    std::uint32_t tiles_vao_ = 0;
    std::uint32_t tiles_vbo_ = 0;
    int tile_vertices_ = 0;
    std::uint32_t ui_texture_ = 0;
    int ui_paints_ = 0;
    Batches batches_;
    Batches shadow_batches_;
    std::vector<float> upload_;
};

} // namespace engine
