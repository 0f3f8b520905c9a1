// The game's independent frame floor: a program of its own on SDL2 and OpenGL, none of
// the game's code. It reads a scene written by bench_round (the frame's world vertices
// with their texture and material, the camera, the lights and every bitmap the round
// loads), loads the bitmaps as the RGBA layers of one texture array, and draws the frame as one
// draw from one static buffer with a shader of its own computing the same per-vertex lighting as
// the game's device (emissive + ambient + diffuse of point and directional lights with range and
// attenuation, the texture modulated). Commands on stdin, answers on stdout:
//   f <n>   draw n frames (each cleared, drawn, swapped, finished); answers "t <seconds>"
//   m       answers "m <peak RSS in kB>"
//   s <file> draws a frame and writes its picture as a PPM file; answers "s 1"
//   q       ends
// It answers "ready" once its window, textures and buffer are in place.
#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Light {
    std::int32_t type;  // 1 point, 2 spot (drawn as a point), 3 directional
    float position[3], direction[3], diffuse[3], ambient[3], range, attenuation[3];
};

struct Scene {
    std::int32_t width = 0, height = 0;
    float eye[3], at[3], fov, nearPlane, farPlane, globalAmbient[3];
    std::vector<Light> lights;
    std::vector<std::string> bitmaps;
    // Per vertex: position 3, normal 3, uv 2, texture 1, diffuse 4, ambient 3, emissive 3.
    static constexpr int Floats = 19;
    std::vector<float> vertices;
};

bool ReadScene(const char* path, Scene& s) {
    std::ifstream in(path, std::ios::binary);
    auto get = [&in](void* p, std::size_t n) { return bool(in.read(static_cast<char*>(p), n)); };
    std::int32_t count = 0;
    if (!get(&s.width, 4) || !get(&s.height, 4) || !get(s.eye, 12) || !get(s.at, 12) ||
        !get(&s.fov, 4) || !get(&s.nearPlane, 4) || !get(&s.farPlane, 4) ||
        !get(s.globalAmbient, 12) || !get(&count, 4))
        return false;
    s.lights.resize(std::size_t(count));
    for (Light& l : s.lights)
        if (!get(&l, sizeof l)) return false;
    if (!get(&count, 4)) return false;
    for (int i = 0; i < count; ++i) {
        std::int32_t length = 0;
        if (!get(&length, 4)) return false;
        std::string name(std::size_t(length), '\0');
        if (!get(name.data(), name.size())) return false;
        s.bitmaps.push_back(std::move(name));
    }
    if (!get(&count, 4)) return false;
    s.vertices.resize(std::size_t(count) * Scene::Floats);
    return get(s.vertices.data(), s.vertices.size() * sizeof(float));
}

const char* VertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec2 uv;
layout(location = 3) in float texture;
layout(location = 4) in vec4 matDiffuse;
layout(location = 5) in vec3 matAmbient;
layout(location = 6) in vec3 matEmissive;
uniform mat4 viewProjection;
uniform vec3 globalAmbient;
uniform int lightCount;
uniform int lightType[16];
uniform vec3 lightPosition[16];
uniform vec3 lightDirection[16];
uniform vec3 lightDiffuse[16];
uniform vec3 lightAmbient[16];
uniform float lightRange[16];
uniform vec3 lightAttenuation[16];
out vec3 colour;
out vec2 texCoord;
flat out int unit;
void main() {
    gl_Position = viewProjection * vec4(position, 1.0);
    texCoord = uv;
    unit = int(texture + 0.5);
    vec3 ambient = globalAmbient;
    vec3 diffuse = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        vec3 l;
        float k = 1.0;
        if (lightType[i] == 3) {
            l = -lightDirection[i];
        } else {
            vec3 d = lightPosition[i] - position;
            float r = length(d);
            if (r > lightRange[i]) continue;
            l = r > 0.0 ? d / r : vec3(0.0);
            float q = lightAttenuation[i].x + lightAttenuation[i].y * r +
                      lightAttenuation[i].z * r * r;
            k = q > 0.0 ? 1.0 / q : 1e30;
        }
        ambient += k * lightAmbient[i];
        diffuse += lightDiffuse[i] * max(dot(normal, l), 0.0) * k;
    }
    colour = clamp(matEmissive + matAmbient * ambient + matDiffuse.rgb * diffuse, 0.0, 1.0);
}
)";

const char* FragmentShader = R"(#version 330 core
in vec3 colour;
in vec2 texCoord;
flat in int unit;
uniform sampler2DArray textures;
out vec4 fragment;
void main() {
    vec4 t = texture(textures, vec3(texCoord, float(unit)));
    fragment = vec4(t.rgb * colour, 1.0);
}
)";

GLuint Shader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        std::fprintf(stderr, "frame floor: %s\n", log);
        std::exit(1);
    }
    return shader;
}

// Left-handed look-at and a perspective of the horizontal field of view, in GL's clip
// space (depth -w .. w), as one column-major matrix.
void ViewProjection(const Scene& s, float out[16]) {
    auto sub = [](const float* a, const float* b, float* r) {
        for (int i = 0; i < 3; ++i)
            r[i] = a[i] - b[i];
    };
    auto normalise = [](float* v) {
        const float n = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
        for (int i = 0; i < 3; ++i)
            v[i] /= n;
    };
    auto cross = [](const float* a, const float* b, float* r) {
        r[0] = a[1] * b[2] - a[2] * b[1];
        r[1] = a[2] * b[0] - a[0] * b[2];
        r[2] = a[0] * b[1] - a[1] * b[0];
    };
    auto dot = [](const float* a, const float* b) {
        return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
    };
    float z[3], x[3], y[3];
    const float up[3] = {0, 1, 0};
    sub(s.at, s.eye, z);
    normalise(z);
    cross(up, z, x);
    normalise(x);
    cross(z, x, y);
    const float h = 1.0f / std::tan(s.fov / 2);
    const float w = h * float(s.width) / float(s.height);
    const float n = s.nearPlane, f = s.farPlane;
    // Rows of the product: clip = P * V * p.
    const float rows[4][4] = {
        {h * x[0], h * x[1], h * x[2], -h * dot(x, s.eye)},
        {w * y[0], w * y[1], w * y[2], -w * dot(y, s.eye)},
        {(f + n) / (f - n) * z[0], (f + n) / (f - n) * z[1], (f + n) / (f - n) * z[2],
         -(f + n) / (f - n) * dot(z, s.eye) - 2 * f * n / (f - n)},
        {z[0], z[1], z[2], -dot(z, s.eye)},
    };
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            out[c * 4 + r] = rows[r][c];
}

long PeakKb() {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = 0;
            status >> kb;
            return kb;
        }
    return 0;
}

// The picture drawn, before its swap, as a binary PPM, top row first.
bool WritePicture(const std::string& path, int width, int height) {
    std::vector<unsigned char> rgb(std::size_t(width) * height * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int y = height - 1; y >= 0; --y)
        out.write(reinterpret_cast<const char*>(rgb.data()) + std::size_t(y) * width * 3,
                  std::streamsize(width) * 3);
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    Scene s;
    if (argc != 2 || !ReadScene(argv[1], s)) {
        std::fprintf(stderr, "usage: bench_frame_floor <scene file>\n");
        return 1;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("frame floor", 0, 0, s.width, s.height, SDL_WINDOW_OPENGL);
    if (!window) return 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return 1;
    SDL_GL_SetSwapInterval(0);

    // Every bitmap as a layer of one RGBA texture array, scaled to the largest size, so
    // that one draw samples every texture with one lookup.
    std::vector<SDL_Surface*> images;
    int side = 1;
    for (const std::string& name : s.bitmaps) {
        SDL_Surface* loaded = SDL_LoadBMP(name.c_str());
        SDL_Surface* rgba =
            loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!rgba) {
            std::fprintf(stderr, "frame floor: %s does not load\n", name.c_str());
            return 1;
        }
        side = std::max({side, rgba->w, rgba->h});
        images.push_back(rgba);
    }
    GLuint array = 0;
    glGenTextures(1, &array);
    glBindTexture(GL_TEXTURE_2D_ARRAY, array);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_RGBA8, side, side, GLsizei(images.size()), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    SDL_Surface* layer =
        SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_ABGR8888);
    for (std::size_t i = 0; i < images.size(); ++i) {
        SDL_BlitScaled(images[i], nullptr, layer, nullptr);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, layer->pitch / 4);
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, GLint(i), side, side, 1, GL_RGBA,
                        GL_UNSIGNED_BYTE, layer->pixels);
        SDL_FreeSurface(images[i]);
    }
    SDL_FreeSurface(layer);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_REPEAT);

    const GLuint program = glCreateProgram();
    glAttachShader(program, Shader(GL_VERTEX_SHADER, VertexShader));
    glAttachShader(program, Shader(GL_FRAGMENT_SHADER, FragmentShader));
    glLinkProgram(program);
    glUseProgram(program);
    float matrix[16];
    ViewProjection(s, matrix);
    glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE, matrix);
    glUniform3fv(glGetUniformLocation(program, "globalAmbient"), 1, s.globalAmbient);
    const int lights = int(std::min<std::size_t>(s.lights.size(), 16));
    glUniform1i(glGetUniformLocation(program, "lightCount"), lights);
    for (int i = 0; i < lights; ++i) {
        const Light& l = s.lights[std::size_t(i)];
        auto at = [&](const char* name) {
            return glGetUniformLocation(
                program, (std::string(name) + "[" + std::to_string(i) + "]").c_str());
        };
        glUniform1i(at("lightType"), l.type);
        glUniform3fv(at("lightPosition"), 1, l.position);
        glUniform3fv(at("lightDirection"), 1, l.direction);
        glUniform3fv(at("lightDiffuse"), 1, l.diffuse);
        glUniform3fv(at("lightAmbient"), 1, l.ambient);
        glUniform1f(at("lightRange"), l.range);
        glUniform3fv(at("lightAttenuation"), 1, l.attenuation);
    }
    glUniform1i(glGetUniformLocation(program, "textures"), 0);

    GLuint vao = 0, buffer = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(s.vertices.size() * sizeof(float)), s.vertices.data(),
                 GL_STATIC_DRAW);
    const int sizes[] = {3, 3, 2, 1, 4, 3, 3};
    std::size_t offset = 0;
    for (GLuint a = 0; a < 7; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, Scene::Floats * sizeof(float),
                              reinterpret_cast<const void*>(offset * sizeof(float)));
        offset += std::size_t(sizes[a]);
    }
    const GLsizei count = GLsizei(s.vertices.size() / Scene::Floats);
    s.vertices = {};  // on the GPU now

    glViewport(0, 0, s.width, s.height);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);  // the game culls counter-clockwise triangles
    glCullFace(GL_BACK);
    glClearColor(0, 0, 0, 1);
    auto draw = [&] {
        SDL_PumpEvents();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLES, 0, count);
    };
    auto frame = [&] {
        draw();
        SDL_GL_SwapWindow(window);
        glFinish();
    };
    frame();
    std::printf("ready\n");
    std::fflush(stdout);

    char command[64];
    while (std::fgets(command, sizeof command, stdin)) {
        if (command[0] == 'f') {
            const int frames = std::atoi(command + 1);
            const auto start = std::chrono::steady_clock::now();
            for (int k = 0; k < frames; ++k)
                frame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("t %.9f\n", seconds);
        } else if (command[0] == 's') {
            // The picture shown, as a PPM file (to look at).
            std::string path(command + 2);
            while (!path.empty() && (path.back() == '\n' || path.back() == '\r'))
                path.pop_back();
            draw();
            std::printf("s %d\n", WritePicture(path, s.width, s.height) ? 1 : 0);
            SDL_GL_SwapWindow(window);
        } else if (command[0] == 'm') {
            std::printf("m %ld\n", PeakKb());
        } else {
            break;
        }
        std::fflush(stdout);
    }
    glDeleteBuffers(1, &buffer);
    glDeleteTextures(1, &array);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
