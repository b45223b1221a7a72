/*
 * Issues OpenGL calls inside the context that an SDL renderer owns, so both share one window and
 * one GL state. Start looks up the GL entry points, links two programs from one vertex shader and
 * makes a white texel; only when all of that has worked is the renderer stored, and that pointer
 * is what marks the drawer as started. Draw then flushes SDL's queue, picks a program, sets the
 * state it needs, submits the caller's vertex and index arrays, and undoes the parts that would
 * disturb SDL. Stop gives back the programs and the texel, and has to come while the renderer
 * still exists.
 */
#include "platform/render/GlTriangleDrawer.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

#include "platform/os/Log.h"

namespace hh {

namespace {

// Positions in pixels of the window (origin top left, y down) to OpenGL's clip space.
constexpr const char* kVertexShader = R"(#version 120
uniform vec2 screenSize;
attribute vec2 position;
attribute vec4 color;
attribute vec2 texCoord;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() {
    vColor = color;
    vTexCoord = texCoord;
    gl_Position = vec4(position.x * 2.0 / screenSize.x - 1.0, 1.0 - position.y * 2.0 / screenSize.y, 0.0, 1.0);
}
)";

// Texel and vertex colour are both premultiplied, so multiplying all four channels gives a
// premultiplied result that Draw's blend factors fit.
constexpr const char* kTintedTextureShader = R"(#version 120
uniform sampler2D picture;
varying vec4 vColor;
varying vec2 vTexCoord;
void main() { gl_FragColor = texture2D(picture, vTexCoord) * vColor; }
)";

constexpr const char* kPlainTextureShader = R"(#version 120
uniform sampler2D picture;
varying vec2 vTexCoord;
void main() { gl_FragColor = texture2D(picture, vTexCoord); }
)";

// Fixed slots shared by both programs: Link binds the names to them, so Draw can set up its arrays
// without asking which program is in use.
enum Attribute : GLuint { kPosition = 0, kColor = 1, kTexCoord = 2 };

}  // namespace

struct GlTriangleDrawer::Impl {
    SDL_Renderer* renderer = nullptr;
    PFNGLCREATESHADERPROC createShader = nullptr;
    PFNGLSHADERSOURCEPROC shaderSource = nullptr;
    PFNGLCOMPILESHADERPROC compileShader = nullptr;
    PFNGLGETSHADERIVPROC getShaderiv = nullptr;
    PFNGLGETSHADERINFOLOGPROC getShaderInfoLog = nullptr;
    PFNGLDELETESHADERPROC deleteShader = nullptr;
    PFNGLCREATEPROGRAMPROC createProgram = nullptr;
    PFNGLATTACHSHADERPROC attachShader = nullptr;
    PFNGLBINDATTRIBLOCATIONPROC bindAttribLocation = nullptr;
    PFNGLLINKPROGRAMPROC linkProgram = nullptr;
    PFNGLGETPROGRAMIVPROC getProgramiv = nullptr;
    PFNGLDELETEPROGRAMPROC deleteProgram = nullptr;
    PFNGLUSEPROGRAMPROC useProgram = nullptr;
    PFNGLGETUNIFORMLOCATIONPROC getUniformLocation = nullptr;
    PFNGLUNIFORM1IPROC uniform1i = nullptr;
    PFNGLUNIFORM2FPROC uniform2f = nullptr;
    PFNGLENABLEVERTEXATTRIBARRAYPROC enableVertexAttribArray = nullptr;
    PFNGLDISABLEVERTEXATTRIBARRAYPROC disableVertexAttribArray = nullptr;
    PFNGLVERTEXATTRIBPOINTERPROC vertexAttribPointer = nullptr;
    PFNGLBLENDFUNCSEPARATEPROC blendFuncSeparate = nullptr;
    PFNGLACTIVETEXTUREPROC activeTexture = nullptr;
    // OpenGL 1.1, taken from SDL too: the game links no OpenGL library of its own.
    void(APIENTRY* viewport)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* scissor)(GLint, GLint, GLsizei, GLsizei) = nullptr;
    void(APIENTRY* enable)(GLenum) = nullptr;
    void(APIENTRY* disable)(GLenum) = nullptr;
    void(APIENTRY* drawElements)(GLenum, GLsizei, GLenum, const void*) = nullptr;

    // An id of 0 means the program was not built. A uniform location of -1 is one that glUniform
    // calls silently ignore.
    struct Program {
        GLuint id = 0;
        GLint screenSize = -1;
    };
    Program tinted, plain;
    // Plain colours are drawn as a white texel tinted: one program fewer for llvmpipe to compile code for
    // when it first meets it (a few milliseconds of the first frame).
    SDL_Texture* white = nullptr;

    template <typename F>
    bool Load(F& function, const char* name) {
        function = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
        return function != nullptr;
    }

    // Stops at the first name that is not found, leaving the later pointers null, so nothing may
    // be called through them after a false.
    bool LoadFunctions() {
        return Load(createShader, "glCreateShader") && Load(shaderSource, "glShaderSource") &&
               Load(compileShader, "glCompileShader") && Load(getShaderiv, "glGetShaderiv") &&
               Load(getShaderInfoLog, "glGetShaderInfoLog") && Load(deleteShader, "glDeleteShader") &&
               Load(createProgram, "glCreateProgram") && Load(attachShader, "glAttachShader") &&
               Load(bindAttribLocation, "glBindAttribLocation") && Load(linkProgram, "glLinkProgram") &&
               Load(getProgramiv, "glGetProgramiv") && Load(deleteProgram, "glDeleteProgram") &&
               Load(useProgram, "glUseProgram") && Load(getUniformLocation, "glGetUniformLocation") &&
               Load(uniform1i, "glUniform1i") && Load(uniform2f, "glUniform2f") &&
               Load(enableVertexAttribArray, "glEnableVertexAttribArray") &&
               Load(disableVertexAttribArray, "glDisableVertexAttribArray") &&
               Load(vertexAttribPointer, "glVertexAttribPointer") && Load(blendFuncSeparate, "glBlendFuncSeparate") &&
               Load(activeTexture, "glActiveTexture") && Load(viewport, "glViewport") && Load(scissor, "glScissor") &&
               Load(enable, "glEnable") && Load(disable, "glDisable") && Load(drawElements, "glDrawElements");
    }

    // Returns 0 on failure, a value glCreateShader never gives to a real shader, so Link can test
    // the result as a flag.
    GLuint Compile(GLenum kind, const char* source) {
        const GLuint shader = createShader(kind);
        shaderSource(shader, 1, &source, nullptr);
        compileShader(shader);
        GLint ok = GL_FALSE;
        getShaderiv(shader, GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            char log[512] = {};
            getShaderInfoLog(shader, sizeof log, nullptr, log);
            Log::Warn(std::string("a drawing shader does not build, drawing through SDL instead: ") + log);
            deleteShader(shader);
            return 0;
        }
        return shader;
    }

    // Gives a Program with id 0 if either shader or the link fails; whatever was created on the
    // way is deleted here.
    Program Link(const char* fragmentSource) {
        Program program;
        const GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
        const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
        if (vertex && fragment) {
            const GLuint id = createProgram();
            attachShader(id, vertex);
            attachShader(id, fragment);
            // Attribute slots take effect at link time, so these calls must stay before
            // linkProgram.
            bindAttribLocation(id, kPosition, "position");
            bindAttribLocation(id, kColor, "color");
            bindAttribLocation(id, kTexCoord, "texCoord");
            linkProgram(id);
            GLint ok = GL_FALSE;
            getProgramiv(id, GL_LINK_STATUS, &ok);
            if (ok == GL_TRUE) {
                program.id = id;
                program.screenSize = getUniformLocation(id, "screenSize");
                // glUniform1i writes to the program in use, hence the switch around it. The
                // sampler keeps unit 0 from then on, the unit Draw activates before binding a
                // texture.
                useProgram(id);
                uniform1i(getUniformLocation(id, "picture"), 0);
                useProgram(0);
            } else {
                deleteProgram(id);
            }
        }
        // A shader still attached to a linked program is only marked here, and goes when that
        // program is deleted.
        if (vertex) deleteShader(vertex);
        if (fragment) deleteShader(fragment);
        return program;
    }

    // Works on a half-built state too: programs with id 0 and a null texel are skipped. Everything
    // is reset, so a second call does nothing.
    void Release() {
        for (Program* p : {&tinted, &plain}) {
            if (p->id && deleteProgram) deleteProgram(p->id);
            *p = Program{};
        }
        if (white) SDL_DestroyTexture(white);
        white = nullptr;
        renderer = nullptr;
    }
};

GlTriangleDrawer::GlTriangleDrawer() : impl_(std::make_unique<Impl>()) {}
GlTriangleDrawer::~GlTriangleDrawer() = default;

// A running drawer is stopped first, so a failed restart leaves it stopped.
bool GlTriangleDrawer::Start(SDL_Renderer* renderer) {
    Stop();
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0) return false;
    SDL_RenderFlush(renderer);  // SDL's context is the current one from here on
    if (!impl_->LoadFunctions()) return false;
    impl_->tinted = impl_->Link(kTintedTextureShader);
    impl_->plain = impl_->Link(kPlainTextureShader);
    impl_->white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 white = 0xffffffffu;
    // SDL_UpdateTexture returns 0 on success, so a nonzero result counts as failure. The 4 is the
    // bytes in a row of one pixel.
    if (!impl_->tinted.id || !impl_->plain.id || !impl_->white || SDL_UpdateTexture(impl_->white, nullptr, &white, 4)) {
        impl_->Release();
        return false;
    }
    impl_->renderer = renderer;
    return true;
}

void GlTriangleDrawer::Stop() {
    if (impl_->renderer) SDL_RenderFlush(impl_->renderer);
    impl_->Release();
}

bool GlTriangleDrawer::IsStarted() const { return impl_->renderer != nullptr; }

void GlTriangleDrawer::Draw(SDL_Texture* texture, bool blend, bool plainTexture, const SDL_Rect& clip,
                            const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount) {
    Impl& gl = *impl_;
    if (!gl.renderer || vertexCount <= 0 || indexCount <= 0) return;
    SDL_RenderFlush(gl.renderer);  // a clear queued before comes first
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(gl.renderer, &width, &height);
    // The vertex shader divides by this size, so an empty output is left alone.
    if (width <= 0 || height <= 0) return;
    // White times the vertex colour is the vertex colour itself, so untextured triangles need no
    // program of their own.
    if (!texture) texture = gl.white;
    const Impl::Program& program = plainTexture ? gl.plain : gl.tinted;
    gl.useProgram(program.id);
    gl.uniform2f(program.screenSize, static_cast<float>(width), static_cast<float>(height));
    gl.viewport(0, 0, width, height);
    if (clip.w > 0) {
        gl.enable(GL_SCISSOR_TEST);
        // glScissor counts from the bottom edge: in a window 600 high, a clip with y 100 and h 50
        // starts at 600 - 150 = 450. A negative height would be a GL error that keeps the old
        // rectangle, so it becomes 0, which draws nothing.
        gl.scissor(clip.x, height - (clip.y + clip.h), clip.w, std::max(clip.h, 0));
    }
    if (blend) {
        gl.enable(GL_BLEND);
        // The source is added unscaled because its colour already carries its alpha:
        // half-transparent red (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
        gl.blendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl.disable(GL_BLEND);
    }
    gl.activeTexture(GL_TEXTURE0);
    // Binds to the active unit, so activeTexture must come first.
    SDL_GL_BindTexture(texture, nullptr, nullptr);
    // The arrays are read from the caller's memory during drawElements, so they need to live only
    // until Draw returns.
    const auto* base = reinterpret_cast<const unsigned char*>(vertices);
    gl.enableVertexAttribArray(kPosition);
    gl.vertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex), base + offsetof(SDL_Vertex, position));
    gl.enableVertexAttribArray(kColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    gl.vertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(SDL_Vertex),
                           base + offsetof(SDL_Vertex, color));
    gl.enableVertexAttribArray(kTexCoord);
    gl.vertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(SDL_Vertex),
                           base + offsetof(SDL_Vertex, tex_coord));
    // The count is of indices, not triangles: a quad of two triangles passes 6.
    gl.drawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, indices);
    // Left enabled, these arrays would still point at the caller's vertices when later GL drawing
    // reads them.
    gl.disableVertexAttribArray(kPosition);
    gl.disableVertexAttribArray(kColor);
    gl.disableVertexAttribArray(kTexCoord);
    SDL_GL_UnbindTexture(texture);
    // SDL's clear must not be cut by a clip of ours, and its state is its own again.
    if (clip.w > 0) gl.disable(GL_SCISSOR_TEST);
    gl.useProgram(0);
}

}  // namespace hh
