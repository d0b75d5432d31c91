#include "engine/render/gpu/FrameRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Process.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/media/Camera.h"
#include "engine/media/Light.h"
#include "engine/media/RenderSettings.h"

#include <algorithm>
#include <array>
#include <epoxy/gl.h>
#include <utility>

namespace engine {

namespace {

constexpr const char* world_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec4 a_color;
uniform mat4 u_view;
uniform mat4 u_projection;
out vec3 v_normal;
out vec4 v_color;
out float v_distance;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    vec4 eye = u_view * world;
    v_normal = normalize(mat3(model) * a_normal);
    v_color = a_color;
    v_distance = length(eye.xyz);
    gl_Position = u_projection * eye;
}
)";

constexpr const char* world_fragment = R"(#version 330 core
in vec3 v_normal;
in vec4 v_color;
in float v_distance;
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
out vec4 o_color;
void main() {
    float diffuse = max(dot(normalize(v_normal), -u_light_direction), 0.0);
    vec3 lit = v_color.rgb * (0.4 + 0.6 * diffuse * u_light_color);
    float fog = clamp((v_distance - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
    o_color = vec4(mix(lit, u_fog_color, fog), 1.0);
}
)";

constexpr const char* quad_vertex = R"(#version 330 core
layout(location = 0) in vec2 a_corner;
uniform vec4 u_rect;
uniform bool u_flip;
out vec2 v_uv;
void main() {
    v_uv = u_flip ? vec2(a_corner.x, 1.0 - a_corner.y) : a_corner;
    gl_Position = vec4(mix(u_rect.xy, u_rect.zw, a_corner), 0.0, 1.0);
}
)";

constexpr const char* quad_fragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv); }
)";

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Debug::LogError(std::string("Shader does not compile: ") + log.data());
    }
    return shader;
}

GLuint link(const char* vertex, const char* fragment) {
    const GLuint program = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertex);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment);
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// The unit cube: six faces of two triangles, position and normal per vertex.
std::vector<float> cube_vertices() {
    const float faces[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    std::vector<float> out;
    for (const auto& n : faces) {
        // two axes across the face
        const Vector3 normal{n[0], n[1], n[2]};
        const Vector3 u = std::fabs(normal.y) > 0.5f ? Vector3::right() : Vector3::up();
        const Vector3 v = Vector3::Cross(normal, u);
        const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
        for (const auto& c : corners) {
            const Vector3 p = normal * 0.5f + u * (c[0] * 0.5f) + v * (c[1] * 0.5f);
            out.insert(out.end(), {p.x, p.y, p.z, normal.x, normal.y, normal.z});
        }
    }
    return out;
}

void set_matrix(GLuint program, const char* name, const Mat4& m) {
    glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, m.m.data());
}

std::vector<const Camera*> cameras_in_depth_order() {
    std::vector<const Camera*> cameras;
    for (const Camera* camera : Object::FindObjectsOfType<Camera>()) {
        if (camera->enabled()) {
            cameras.push_back(camera);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

} // namespace

FrameRenderer::FrameRenderer(std::vector<SceneShapes::Source> sources) : shapes_(std::move(sources)) {
    world_program_ = link(world_vertex, world_fragment);
    quad_program_ = link(quad_vertex, quad_fragment);

    const std::vector<float> cube = cube_vertices();
    glGenVertexArrays(1, &cube_vao_);
    glBindVertexArray(cube_vao_);
    glGenBuffers(1, &cube_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, cube_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(cube.size() * sizeof(float)), cube.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    // GL takes a buffer offset as a pointer.
    glVertexAttribPointer(
        1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
        reinterpret_cast<const void*>(3 * sizeof(float))); // NOLINT(performance-no-int-to-ptr)
    glGenBuffers(1, &instance_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    constexpr GLsizei instance_stride = 20 * sizeof(float);
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(
            2 + i, 4, GL_FLOAT, GL_FALSE, instance_stride,
            // NOLINTNEXTLINE(performance-no-int-to-ptr)
            reinterpret_cast<const void*>(static_cast<std::uintptr_t>(i) * 4 * sizeof(float)));
        glVertexAttribDivisor(2 + i, 1);
    }

    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    GLuint quad_vbo = 0;
    glGenVertexArrays(1, &quad_vao_);
    glBindVertexArray(quad_vao_);
    glGenBuffers(1, &quad_vbo);
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    glGenTextures(1, &ui_texture_);
    glBindTexture(GL_TEXTURE_2D, ui_texture_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

FrameRenderer::~FrameRenderer() {
    release(screen_);
    for (auto& [name, target] : textures_) {
        release(target);
    }
    glDeleteTextures(1, &ui_texture_);
    glDeleteBuffers(1, &cube_vbo_);
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteVertexArrays(1, &cube_vao_);
    glDeleteVertexArrays(1, &quad_vao_);
    glDeleteProgram(world_program_);
    glDeleteProgram(quad_program_);
}

void FrameRenderer::fit(Target& target, int width, int height) {
    if (target.framebuffer != 0 && target.width == width && target.height == height) {
        return;
    }
    release(target);
    target.width = width;
    target.height = height;
    glGenTextures(1, &target.color);
    glBindTexture(GL_TEXTURE_2D, target.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &target.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        Debug::LogError("Framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                        " is incomplete");
    }
}

void FrameRenderer::release(Target& target) {
    if (target.framebuffer != 0) {
        glDeleteFramebuffers(1, &target.framebuffer);
        glDeleteRenderbuffers(1, &target.depth);
        glDeleteTextures(1, &target.color);
    }
    target = Target{};
}

float FrameRenderer::draw_distance() const {
    const int quality = Mathf::Clamp(Process::current().device().quality_level, 0, 5);
    return 150.0f + 70.0f * static_cast<float>(quality);
}

void FrameRenderer::draw(int width, int height) {
    fit(screen_, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glViewport(0, 0, width, height);
    glClearColor(empty_screen.r, empty_screen.g, empty_screen.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const std::vector<const Camera*> cameras = cameras_in_depth_order();
    if (!cameras.empty()) {
        instances_.clear();
        for (const Shape& shape : shapes_.collect()) {
            instances_.insert(instances_.end(), shape.model.m.begin(), shape.model.m.end());
            instances_.insert(instances_.end(), {shape.color.r, shape.color.g, shape.color.b, shape.color.a});
        }
        glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(float)),
                     instances_.data(), GL_STREAM_DRAW);
    }
    bool screen_cleared = false;
    for (const Camera* camera : cameras) {
        if (camera->targetTexture.empty()) {
            draw_world(*camera, screen_, !screen_cleared);
            screen_cleared = true;
        } else {
            Target& target = textures_[camera->targetTexture];
            fit(target, target_texture_size, target_texture_size);
            draw_world(*camera, target, true);
        }
    }
    draw_ui(width, height);
}

void FrameRenderer::draw_world(const Camera& camera, const Target& target, bool clear_color) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    const auto skybox = RenderSettings::skybox();
    const Color sky = skybox ? skybox->color : default_sky;
    if (clear_color) {
        glClearColor(sky.r, sky.g, sky.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // the engine's world is left-handed; the view mirrors it into the GPU's
    glDisable(GL_BLEND);

    const float aspect = static_cast<float>(target.width) / static_cast<float>(std::max(1, target.height));
    const float far_plane = camera.orthographic ? 2000.0f : draw_distance();
    const Transform& pose = camera.transform();
    const Mat4 projection =
        camera.orthographic
            ? Mat4::orthographic(std::max(0.01f, camera.orthographicSize), aspect, 0.3f, far_plane)
            : Mat4::perspective(Mathf::Clamp(camera.fieldOfView, 1.0f, 179.0f), aspect, 0.3f, far_plane);
    Vector3 light_direction = Vector3{-0.3f, -1.0f, 0.45f}.normalized();
    Color light_color = Color::white();
    for (const Light* light : Object::FindObjectsOfType<Light>()) {
        if (light->enabled()) {
            light_direction = light->transform().forward();
            const float k = light->intensity;
            light_color = {light->color.r * k, light->color.g * k, light->color.b * k, 1};
            break;
        }
    }
    glUseProgram(world_program_);
    set_matrix(world_program_, "u_view", Mat4::view(pose.position(), pose.rotation()));
    set_matrix(world_program_, "u_projection", projection);
    glUniform3f(glGetUniformLocation(world_program_, "u_light_direction"), light_direction.x,
                light_direction.y, light_direction.z);
    glUniform3f(glGetUniformLocation(world_program_, "u_light_color"), light_color.r, light_color.g,
                light_color.b);
    glUniform3f(glGetUniformLocation(world_program_, "u_fog_color"), sky.r, sky.g, sky.b);
    const float fog_start = camera.orthographic ? far_plane : far_plane * 0.45f;
    glUniform2f(glGetUniformLocation(world_program_, "u_fog_range"), fog_start, far_plane + 1.0f);
    glBindVertexArray(cube_vao_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 36, static_cast<GLsizei>(instances_.size() / 20));
    glBindVertexArray(0);
}

void FrameRenderer::draw_ui(int width, int height) {
    if (painter_.paint(UiLayout::compute(width, height), width, height)) {
        ++ui_paints_;
        glBindTexture(GL_TEXTURE_2D, ui_texture_);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, painter_.stride() / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     painter_.pixels());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (const UiPainter::Hole& hole : painter_.holes()) {
        const auto found = textures_.find(hole.texture);
        if (found != textures_.end()) {
            const UiLayout::Rect& r = hole.rect;
            draw_quad(found->second.color, r.x / w * 2 - 1, 1 - (r.y + r.height) / h * 2,
                      (r.x + r.width) / w * 2 - 1, 1 - r.y / h * 2, false);
        }
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // cairo's pixels are premultiplied
    draw_quad(ui_texture_, -1, -1, 1, 1, true);
    glDisable(GL_BLEND);
}

void FrameRenderer::draw_quad(std::uint32_t texture, float x0, float y0, float x1, float y1,
                              bool flip) const {
    glUseProgram(quad_program_);
    glUniform4f(glGetUniformLocation(quad_program_, "u_rect"), x0, y0, x1, y1);
    glUniform1i(glGetUniformLocation(quad_program_, "u_flip"), flip ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(quad_vao_);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glBindVertexArray(0);
}

Picture FrameRenderer::read_pixels() const {
    Picture image;
    image.width = screen_.width;
    image.height = screen_.height;
    image.rgba.resize(image.offset(0, image.height));
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // the framebuffer's rows run from the bottom
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(image.offset(0, y)),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(image.offset(0, y) + row),
                         image.rgba.begin() +
                             static_cast<std::ptrdiff_t>(image.offset(0, image.height - 1 - y)));
    }
    return image;
}

void FrameRenderer::present(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
