/*
 * Draws a frame with OpenGL into an offscreen picture, which can then be read back or copied to
 * the window. draw() collects the scene's shapes once, sorts them into instance batches by mesh
 * kind and reuses those batches for each enabled camera, which renders to the screen picture or to
 * a texture kept by name. The UI comes last, since it lies over the world and shows those textures
 * through its holes. GL objects made in the constructor live until the destructor, so a context
 * that owns them must be current throughout. read_pixels() and present() take what the latest
 * draw() left.
 */
#include "engine/render/gpu/FrameRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Process.h"
#include "engine/core/Transform.h"
#include "engine/draw/PrimitiveMesh.h"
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

// Light is worked out per vertex and fog from the view depth, which is linear across a face, so the
// fragment stage (where a software rasteriser spends its time) does little more than blend. The shadow pass
// flattens each caster onto the ground along the light.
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
uniform vec3 u_light_direction;
uniform vec3 u_light_color;
uniform bool u_shadow;
out vec3 v_color;
out float v_depth;
void main() {
    mat4 model = mat4(a_model0, a_model1, a_model2, a_model3);
    vec4 world = model * vec4(a_position, 1.0);
    if (u_shadow) {
        world.xyz -= u_light_direction * ((world.y - 0.04) / u_light_direction.y);
    }
    vec4 eye = u_view * world;
    vec3 normal = normalize(mat3(model) * a_normal);
    float diffuse = max(dot(normal, -u_light_direction), 0.0);
    v_color = a_color.rgb * (0.4 + 0.6 * diffuse * u_light_color);
    v_depth = -eye.z; // the view looks down -z; signed, so it stays linear where a face is clipped
    gl_Position = u_projection * eye;
}
)";

// Fog also thins the shadows, so they fade out together with the ground under them. With a fog
// range of 225 to 501, a depth of 363 gives fog 0.5: a lit face is mixed half with the fog colour,
// and a shadow's alpha drops from 0.38 to 0.19.
constexpr const char* world_fragment = R"(#version 330 core
in vec3 v_color;
in float v_depth;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform bool u_shadow;
out vec4 o_color;
void main() {
    float fog = clamp((v_depth - u_fog_range.x) / (u_fog_range.y - u_fog_range.x), 0.0, 1.0);
    o_color = u_shadow ? vec4(0.0, 0.0, 0.0, 0.38 * (1.0 - fog)) : vec4(mix(v_color, u_fog_color, fog), 1.0);
}
)";

// Stretches the 0..1 corners over u_rect, which holds left, bottom, right and top in clip space:
// corner x 0.25 in a rectangle from -1 to 1 lands at -0.5. u_flip is for pictures whose first row
// is the top one, as GL takes the first row as the bottom.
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

// u_texture is not set from the code here and so stays at 0, which is why the callers bind their
// texture to unit 0. Alpha passes through untouched; the caller's blend state decides what it
// does.
constexpr const char* quad_fragment = R"(#version 330 core
in vec2 v_uv;
uniform sampler2D u_texture;
out vec4 o_color;
void main() { o_color = texture(u_texture, v_uv); }
)";

// A failure is logged with up to 1023 characters of the driver's message, and the shader's name is
// returned either way; the caller owns it.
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
    // Deleting an attached shader just marks it, so the program keeps working and the shaders go
    // when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// Sets a uniform of the program in use, so glUseProgram(program) has to come first. GL_FALSE means
// no transposing: the matrix must already lie in memory column by column, as the instance
// attributes also expect.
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
    // Lower depths draw first and higher ones over them; the stable sort leaves cameras of equal
    // depth in the order they were found.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

// Instances are a model matrix (four columns) and a colour.
constexpr int instance_floats = 20;

// The order must match the attribute locations of the world shader: 16 matrix floats for locations
// 2 to 5, then four colour floats for location 6, which makes the 20 of instance_floats.
void append_instance(std::vector<float>& out, const Shape& shape) {
    out.insert(out.end(), shape.model.m.begin(), shape.model.m.end());
    out.insert(out.end(), {shape.color.r, shape.color.g, shape.color.b, shape.color.a});
}

// Fingers on the screen, in the picture's pixels from its top-left corner.
std::vector<Vector2> fingers_at(int width, int height) {
    Process& process = Process::current();
    const DeviceProfile& device = process.device();
    const InputState& input = process.input();
    // Touches come in device pixels while the picture may have another size: a 1080 pixel wide
    // device and a 540 pixel wide picture give 0.5. The lower bound of 1 keeps an unset screen
    // size from dividing by zero.
    const float sx = static_cast<float>(width) / static_cast<float>(std::max(1, device.screen_width));
    const float sy = static_cast<float>(height) / static_cast<float>(std::max(1, device.screen_height));
    std::vector<Vector2> out;
    for (int i = 0; i < input.touch_count(); ++i) {
        const Touch& touch = input.touch(i);
        // A touch in these phases is still listed, though its finger no longer rests on the
        // screen.
        if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) {
            // Touch y grows upwards and picture y downwards. On a device 2000 high with a picture
            // 1000 high, a touch at y 1500 scales to 750 and lands 250 below the top.
            out.push_back({touch.position.x * sx, static_cast<float>(height) - touch.position.y * sy});
        }
    }
    return out;
}

// The translation sits in the fourth column, so this is where the unit mesh's origin ends up in
// the world.
Vector3 position_of(const Mat4& model) {
    return {model.at(0, 3), model.at(1, 3), model.at(2, 3)};
}

} // namespace

FrameRenderer::FrameRenderer(std::vector<SceneShapes::Source> sources) : shapes_(std::move(sources)) {
    world_program_ = link(world_vertex, world_fragment);
    quad_program_ = link(quad_vertex, quad_fragment);

    glGenBuffers(1, &instance_vbo_);
    for (int kind = 0; kind < PrimitiveMesh::kinds; ++kind) {
        const std::vector<float> vertices = PrimitiveMesh::vertices(static_cast<PrimitiveType>(kind));
        Mesh& mesh = meshes_[static_cast<std::size_t>(kind)];
        // The mesh comes as one flat float array without indices, so the vertex count is its
        // length divided by the floats of one vertex.
        mesh.vertices = static_cast<int>(vertices.size()) / PrimitiveMesh::floats_per_vertex;
        glGenVertexArrays(1, &mesh.vao);
        glBindVertexArray(mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        // The buffer must be bound before the attribute pointers are set, because
        // glVertexAttribPointer records the buffer bound at that moment into the vertex array.
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                     vertices.data(), GL_STATIC_DRAW);
        constexpr GLsizei stride = PrimitiveMesh::floats_per_vertex * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
        glEnableVertexAttribArray(1);
        // GL takes a buffer offset as a pointer.
        glVertexAttribPointer(
            1, 3, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(3 * sizeof(float))); // NOLINT(performance-no-int-to-ptr)
        // Locations 2 to 6 carry the instance data. A divisor of 1 advances them once per instance
        // instead of once per vertex. Their pointers are left to draw_batches(), since the offsets
        // depend on how many instances the earlier kinds have.
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(2 + i);
            glVertexAttribDivisor(2 + i, 1);
        }
    }

    // Ordered for a triangle strip: bottom left, bottom right, top left, top right.
    const float corners[] = {0, 0, 1, 0, 0, 1, 1, 1};
    glGenVertexArrays(1, &quad_vao_);
    glBindVertexArray(quad_vao_);
    glGenBuffers(1, &quad_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, quad_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glGenVertexArrays(1, &tiles_vao_);
    glBindVertexArray(tiles_vao_);
    glGenBuffers(1, &tiles_vbo_);
    glBindBuffer(GL_ARRAY_BUFFER, tiles_vbo_);
    glEnableVertexAttribArray(0);
    // The vertex array remembers the buffer's name, not its contents, so upload_tiles() can refill
    // the buffer later without setting this pointer again.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);

    // the UI's picture is the screen's size: read texel for pixel, which also spares the filtering
    glGenTextures(1, &ui_texture_);
    glBindTexture(GL_TEXTURE_2D, ui_texture_);
    // A filter that needs no mipmaps is required, not just preferred: the default minifying filter
    // uses them, and a texture with a single level would then count as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

FrameRenderer::~FrameRenderer() {
    release(screen_);
    for (auto& [name, target] : textures_) {
        release(target);
    }
    glDeleteTextures(1, &ui_texture_);
    for (Mesh& mesh : meshes_) {
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteVertexArrays(1, &mesh.vao);
    }
    glDeleteBuffers(1, &instance_vbo_);
    glDeleteBuffers(1, &quad_vbo_);
    glDeleteBuffers(1, &tiles_vbo_);
    glDeleteVertexArrays(1, &quad_vao_);
    glDeleteVertexArrays(1, &tiles_vao_);
    glDeleteProgram(world_program_);
    glDeleteProgram(quad_program_);
}

// Makes the target match the size, rebuilding its texture, depth buffer and framebuffer when it
// has none yet or the size changed. A rebuild drops the old picture and leaves the new framebuffer
// bound, whereas an unchanged target binds nothing, so callers bind for themselves.
void FrameRenderer::fit(Target& target, int width, int height) {
    if (target.framebuffer != 0 && target.width == width && target.height == height) {
        return;
    }
    // Has to precede the new size, because release() resets the whole target, width and height
    // included.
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
    // The stencil bits are needed beside the depth: draw_shadows() uses them to mark pixels it has
    // already darkened.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &target.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target.depth);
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
    // Zeroed names make a second release() do no GL work and make the next fit() build anew.
    target = Target{};
}

float FrameRenderer::draw_distance() {
    const int quality = Mathf::Clamp(Process::current().device().quality_level, 0, 5);
    return 150.0f + 70.0f * static_cast<float>(quality);
}

// Zero means no shadows, which covers a quality below shadow_quality as well as a zero or negative
// distance on the device.
float FrameRenderer::shadow_reach() {
    const DeviceProfile& device = Process::current().device();
    return device.quality_level >= shadow_quality ? std::max(0.0f, device.shadow_distance) : 0.0f;
}

void FrameRenderer::draw(int width, int height) {
    fit(screen_, width, height);
    const std::vector<const Camera*> cameras = cameras_in_depth_order();
    // Collected once per frame, so all cameras and the UI work from the same state of the scene.
    const SceneShapes::Frame& frame = shapes_.collect();
    for (auto& batch : batches_) {
        // Clearing keeps the vectors' capacity, so a steady scene settles into frames without new
        // allocations here.
        batch.clear();
    }
    for (const Shape& shape : frame.shapes) {
        append_instance(batches_[static_cast<std::size_t>(shape.mesh)], shape);
    }
    bool screen_cleared = false;
    for (const Camera* camera : cameras) {
        if (camera->targetTexture.empty()) {
            // The first screen camera clears the colour, and later ones keep it and draw over what
            // is there. draw_world() clears depth for each of them, so a later camera's picture is
            // not hidden by an earlier one's geometry.
            draw_world(*camera, frame, screen_, !screen_cleared);
            screen_cleared = true;
        } else {
            // The entry is created on first use and kept until the destructor. When several
            // cameras name the same texture, each clears it, so the one with the highest depth is
            // what remains.
            Target& target = textures_[camera->targetTexture];
            fit(target, target_texture_size, target_texture_size);
            draw_world(*camera, frame, target, true);
        }
    }
    // Without a screen camera the picture would still hold the previous frame. Colour is enough
    // here, as the UI draws with the depth test off.
    if (!screen_cleared) {
        glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
        glViewport(0, 0, width, height);
        glClearColor(empty_screen.r, empty_screen.g, empty_screen.b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    draw_ui(frame, width, height);
}

// Draws all batches from one upload, with one instanced call per mesh kind. The world program and
// its uniforms must already be set. It runs twice in a view with shadows, once for the shapes and
// once for their casters.
void FrameRenderer::draw_batches(const Batches& batches) {
    std::size_t total = 0;
    for (const auto& batch : batches) {
        total += batch.size();
    }
    if (total == 0) {
        return;
    }
    upload_.clear();
    for (const auto& batch : batches) {
        upload_.insert(upload_.end(), batch.begin(), batch.end());
    }
    glBindBuffer(GL_ARRAY_BUFFER, instance_vbo_);
    // Giving the buffer a new store each time lets the second batch set of a view replace the
    // first while GL still finishes the draws that read it.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload_.size() * sizeof(float)), upload_.data(),
                 GL_STREAM_DRAW);
    // Counts floats, not instances: after three instances of the first kind it is 60, so the next
    // kind's data begins at byte 240.
    std::size_t first = 0;
    for (std::size_t kind = 0; kind < batches.size(); ++kind) {
        const std::size_t count = batches[kind].size() / instance_floats;
        if (count == 0) {
            continue;
        }
        glBindVertexArray(meshes_[kind].vao);
        for (GLuint i = 0; i < 5; ++i) {
            // Each attribute is four floats further into the instance: i = 0 to 3 are the matrix
            // columns, and i = 4 is the colour at float 16. Moving these pointers for each kind
            // stands in for a base instance, which GL 3.3 draw calls do not offer.
            const std::size_t offset = (first + std::size_t{i} * 4) * sizeof(float);
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, instance_floats * sizeof(float),
                                  reinterpret_cast<const void*>(offset)); // NOLINT(performance-no-int-to-ptr)
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, meshes_[kind].vertices, static_cast<GLsizei>(count));
        first += batches[kind].size();
    }
    glBindVertexArray(0);
}

// Shadows of what stands within the shadow distance of the camera, darkening each pixel once.
void FrameRenderer::draw_shadows(const Camera& camera, const SceneShapes::Frame& frame) {
    const float reach = shadow_reach();
    // An orthographic view gets no shadows. Otherwise this relies on draw_world() having just
    // drawn the shapes: their depth hides shadows behind them, and the program and camera uniforms
    // are still in place.
    if (camera.orthographic || reach <= 0) {
        return;
    }
    for (auto& batch : shadow_batches_) {
        batch.clear();
    }
    const Vector3 eye = camera.transform().position();
    for (const Shape& shape : frame.shapes) {
        // Distance is measured to the shape's origin, not to its nearest edge, so a long wall
        // whose middle lies beyond the reach casts nothing even when one end is close.
        if (shape.casts_shadow && (position_of(shape.model) - eye).magnitude() <= reach) {
            append_instance(shadow_batches_[static_cast<std::size_t>(shape.mesh)], shape);
        }
    }
    // Makes the vertex shader slide each vertex along the light until y is 0.04. With light (0.6,
    // -0.8, 0), a vertex at x 0 and y 0.84 moves to x 0.6, y 0.04.
    glUniform1i(glGetUniformLocation(world_program_, "u_shadow"), 1);
    // Flattened triangles may face either way, so culling would leave gaps. draw_world() turns it
    // back on for its next view.
    glDisable(GL_CULL_FACE);
    // Shadows test against the depth of the world but do not write their own.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // darken the colour; the frame stays opaque
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_STENCIL_TEST);
    // A pixel passes while its stencil is 0 and is then raised to 1, so a second overlapping
    // triangle fails there and the ground is not darkened twice. The zeros come from the clear in
    // draw_world(), and the count spans all mesh kinds.
    glStencilFunc(GL_EQUAL, 0, 0xff);
    glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the shadows slightly towards the viewer in depth, so they win over the nearly level
    // ground instead of flickering with it.
    glPolygonOffset(-1, -1);
    draw_batches(shadow_batches_);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    // Must be restored before the next view, because glClear obeys the depth mask and would
    // otherwise leave old depth behind.
    glDepthMask(GL_TRUE);
    glUniform1i(glGetUniformLocation(world_program_, "u_shadow"), 0);
}

// Renders the batches of the current frame through one camera. It sets the GL state it needs at
// the start, since draw_shadows() and draw_ui() leave culling and the depth test changed.
void FrameRenderer::draw_world(const Camera& camera, const SceneShapes::Frame& frame, const Target& target,
                               bool clear_color) {
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(0, 0, target.width, target.height);
    const auto skybox = RenderSettings::skybox();
    const Color sky = skybox ? skybox->color : default_sky;
    glClearColor(sky.r, sky.g, sky.b, 1);
    glClear((clear_color ? GL_COLOR_BUFFER_BIT : 0) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // the engine's world is left-handed; the view mirrors it into the GPU's
    glDisable(GL_BLEND);

    const float aspect = static_cast<float>(target.width) / static_cast<float>(std::max(1, target.height));
    const float far_plane = camera.orthographic ? 2000.0f : draw_distance();
    const Transform& pose = camera.transform();
    // The clamps keep the projection usable for odd camera values: a size of zero would divide by
    // zero, and a field of view of 0 or 180 degrees has no finite picture.
    const Mat4 projection =
        camera.orthographic
            ? Mat4::orthographic(std::max(0.01f, camera.orthographicSize), aspect, 0.3f, far_plane)
            : Mat4::perspective(Mathf::Clamp(camera.fieldOfView, 1.0f, 179.0f), aspect, 0.3f, far_plane);
    // Used when no light is enabled: white, from above and slightly aslant. Otherwise the first
    // enabled light found sets direction and colour, and further ones are ignored.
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
    // a light from the horizon would throw endless shadows
    light_direction.y = std::min(light_direction.y, -0.35f);
    light_direction = light_direction.normalized();
    glUseProgram(world_program_);
    set_matrix(world_program_, "u_view", Mat4::view(pose.position(), pose.rotation()));
    set_matrix(world_program_, "u_projection", projection);
    glUniform3f(glGetUniformLocation(world_program_, "u_light_direction"), light_direction.x,
                light_direction.y, light_direction.z);
    glUniform3f(glGetUniformLocation(world_program_, "u_light_color"), light_color.r, light_color.g,
                light_color.b);
    // Fog takes the background's colour, so distant shapes melt into the sky before the far plane
    // cuts them off.
    glUniform3f(glGetUniformLocation(world_program_, "u_fog_color"), sky.r, sky.g, sky.b);
    // At a draw distance of 500 fog begins at 225. An orthographic view starts it at the far
    // plane, so nothing visible is fogged; the extra 1 on the end then keeps the range from having
    // zero width.
    const float fog_start = camera.orthographic ? far_plane : far_plane * 0.45f;
    glUniform2f(glGetUniformLocation(world_program_, "u_fog_range"), fog_start, far_plane + 1.0f);
    glUniform1i(glGetUniformLocation(world_program_, "u_shadow"), 0);
    draw_batches(batches_);
    draw_shadows(camera, frame);
}

void FrameRenderer::draw_ui(const SceneShapes::Frame& frame, int width, int height) {
    // The texture and tile list are replaced just when the painter reports a new picture;
    // otherwise those of an earlier frame are drawn again.
    if (painter_.paint(UiLayout::compute(width, height), frame.cards, fingers_at(width, height), width,
                       height)) {
        ++ui_paints_;
        glBindTexture(GL_TEXTURE_2D, ui_texture_);
        // GL wants the row length in pixels while the stride is in bytes, hence the division by 4.
        // It is set back to 0 afterwards so that later uploads take their row length from their
        // own width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, painter_.stride() / 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                     painter_.pixels());
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        upload_tiles(width, height);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, screen_.framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Camera textures go in first, unblended, so the UI can paint over their edges. A hole whose
    // texture no camera has rendered is skipped and shows the world behind it.
    for (const UiPainter::Hole& hole : painter_.holes()) {
        const auto found = textures_.find(hole.texture);
        if (found != textures_.end()) {
            const UiLayout::Rect& r = hole.rect;
            // Turns pixels from the top left into clip space, where y points up: in a picture 1920
            // wide, x 480 becomes -0.5, and y 0 becomes 1. No flip is needed, as GL rendered these
            // textures bottom row first.
            draw_quad(found->second.color, r.x / w * 2 - 1, 1 - (r.y + r.height) / h * 2,
                      (r.x + r.width) / w * 2 - 1, 1 - r.y / h * 2, false);
        }
    }
    if (tile_vertices_ == 0) {
        return;
    }
    // only the tiles the UI paints on: most of a race's screen is the world
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); // cairo's pixels are premultiplied
    glUseProgram(quad_program_);
    // The rectangle covers the whole screen because the tile corners are already fractions of it.
    // The same fractions serve as texture coordinates, so each tile samples its own part of the UI
    // picture.
    glUniform4f(glGetUniformLocation(quad_program_, "u_rect"), -1, -1, 1, 1);
    glUniform1i(glGetUniformLocation(quad_program_, "u_flip"), 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, ui_texture_);
    glBindVertexArray(tiles_vao_);
    glDrawArrays(GL_TRIANGLES, 0, tile_vertices_);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
}

// Two triangles per painted tile, in the quad program's corner space: 0..1 across, 0..1 up.
void FrameRenderer::upload_tiles(int width, int height) {
    std::vector<float> corners;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (const UiLayout::Rect& r : painter_.painted_tiles()) {
        const float x0 = r.x / w;
        const float x1 = (r.x + r.width) / w;
        // Flips y to point up: a 64 pixel square in the top left corner of a 640x320 picture spans
        // x 0 to 0.1 and y 0.8 to 1.
        const float y0 = 1 - (r.y + r.height) / h;
        const float y1 = 1 - r.y / h;
        corners.insert(corners.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
    // Two floats make a vertex, so a tile adds six. Zero lets draw_ui() stop before the blended
    // pass.
    tile_vertices_ = static_cast<int>(corners.size() / 2);
    glBindBuffer(GL_ARRAY_BUFFER, tiles_vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
                 GL_STATIC_DRAW);
}

// Draws a texture over a rectangle given in clip space, on the framebuffer bound by the caller and
// with the caller's blend state.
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

// Copies the screen picture to memory with the top row first. It waits for GL to finish drawing,
// and needs an earlier draw(), which gives the picture its size.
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
    // Swaps rows from both ends towards the middle, so half the height is enough: with 5 rows, 0
    // and 4 then 1 and 3 trade places, and row 2 stays.
    for (int y = 0; y < image.height / 2; ++y) {
        std::swap_ranges(image.rgba.begin() + static_cast<std::ptrdiff_t>(image.offset(0, y)),
                         image.rgba.begin() + static_cast<std::ptrdiff_t>(image.offset(0, y) + row),
                         image.rgba.begin() +
                             static_cast<std::ptrdiff_t>(image.offset(0, image.height - 1 - y)));
    }
    return image;
}

// Copies the screen picture to the window's framebuffer, scaling smoothly if the sizes differ, and
// leaves the window's framebuffer bound. Colour alone is copied, since GL allows no linear filter
// for depth or stencil.
void FrameRenderer::present(int width, int height) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

} // namespace engine
