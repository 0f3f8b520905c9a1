/*
 * Builds one linked GL program from two GLSL sources and keeps the locations of its uniforms.
 * Create compiles the vertex source, which both variants share, then the fragment source with
 * KEYED set to 0 or 1, links them and looks the uniforms up; a failed compile or link gives
 * nullptr with the GL log in error. In the shaders the vertex stage hands a clamped diffuse and
 * specular colour to the fragment stage, which multiplies the texel in and adds the specular. With
 * lighting off the diffuse is white, so a texture shows unchanged; with a texture the alpha
 * written is 1, so the material's alpha counts only without one.
 */
#include "shared/render/gl/GlProgram.h"

#include <epoxy/gl.h>

#include "shared/render/DeviceState.h"

namespace shared {
namespace {

// Positions are row vectors; a row-major D3DMATRIX uploaded untransposed makes
// "M * v" in GLSL the product v * M. Lighting runs in camera space like D3D's.
constexpr const char* VertexSource = R"(#version 330 core
#define MAX_LIGHTS 16
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTexCoord;

uniform mat4 uWorldViewProjection;
uniform mat4 uWorldView;
uniform mat3 uNormalMatrix;
uniform bool uLighting;
uniform bool uSpecularEnable;
uniform vec3 uGlobalAmbient;
uniform vec4 uMatDiffuse;
uniform vec3 uMatAmbient;
uniform vec3 uMatSpecular;
uniform vec3 uMatEmissive;
uniform float uMatPower;
uniform int uLightCount;
uniform int uLightType[MAX_LIGHTS];       // 1 point, 2 spot, 3 directional
uniform vec3 uLightPosition[MAX_LIGHTS];  // camera space
uniform vec3 uLightDirection[MAX_LIGHTS]; // camera space, unit length
uniform vec3 uLightDiffuse[MAX_LIGHTS];
uniform vec3 uLightSpecular[MAX_LIGHTS];
uniform vec3 uLightAmbient[MAX_LIGHTS];
uniform float uLightRange[MAX_LIGHTS];
uniform vec3 uLightAttenuation[MAX_LIGHTS];
uniform vec3 uLightSpot[MAX_LIGHTS];      // cos(theta / 2), cos(phi / 2), falloff

out vec4 vDiffuse;
out vec3 vSpecular;
out vec2 vTexCoord;

void main() {
    vec4 clip = uWorldViewProjection * vec4(aPosition, 1.0);
    clip.z = 2.0 * clip.z - clip.w;  // depth 0..w to GL's -w..w
    gl_Position = clip;
    vTexCoord = aTexCoord;
    if (!uLighting) {
        vDiffuse = vec4(1.0);
        vSpecular = vec3(0.0);
        return;
    }
    vec3 position = (uWorldView * vec4(aPosition, 1.0)).xyz;
    vec3 normal = uNormalMatrix * aNormal;
    float eyeDistance = length(position);
    vec3 toEye = eyeDistance > 0.0 ? -position / eyeDistance : vec3(0.0);
    vec3 ambient = uGlobalAmbient;
    vec3 diffuse = vec3(0.0);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        vec3 toLight;
        float factor = 1.0;  // attenuation times spot factor
        if (uLightType[i] == 3) {
            toLight = -uLightDirection[i];
        } else {
            vec3 offset = uLightPosition[i] - position;
            float d = length(offset);
            if (d > uLightRange[i]) continue;
            toLight = d > 0.0 ? offset / d : vec3(0.0);
            vec3 a = uLightAttenuation[i];
            float denominator = a.x + a.y * d + a.z * d * d;
            factor = denominator > 0.0 ? 1.0 / denominator : 1e30;
            if (uLightType[i] == 2) {
                float rho = dot(uLightDirection[i], -toLight);
                vec3 cone = uLightSpot[i];
                if (rho <= cone.y)
                    factor = 0.0;
                else if (rho <= cone.x)
                    factor *= pow((rho - cone.y) / (cone.x - cone.y), cone.z);
            }
        }
        ambient += factor * uLightAmbient[i];
        float nDotL = dot(normal, toLight);
        if (nDotL > 0.0) {
            diffuse += uLightDiffuse[i] * (nDotL * factor);
            if (uSpecularEnable) {
                vec3 halfway = toEye + toLight;
                float h = length(halfway);
                float nDotH = h > 0.0 ? dot(normal, halfway / h) : 0.0;
                if (nDotH > 0.0) specular += uLightSpecular[i] * (pow(nDotH, uMatPower) * factor);
            }
        }
    }
    vec3 colour = uMatEmissive + uMatAmbient * ambient + uMatDiffuse.rgb * diffuse;
    vDiffuse = vec4(clamp(colour, 0.0, 1.0), clamp(uMatDiffuse.a, 0.0, 1.0));
    vSpecular = uSpecularEnable ? clamp(uMatSpecular * specular, 0.0, 1.0) : vec3(0.0);
}
)";

// Texture alpha only marks keyed texels (0); the texture's own alpha counts as 1. The
// keyed variant (KEYED 1) drops them; without a discard the other keeps early depth tests.
constexpr const char* FragmentSource = R"(
uniform bool uUseTexture;
uniform bool uTextureKeyed;
uniform bool uColourKeyEnable;
uniform sampler2D uTexture;

in vec4 vDiffuse;
in vec3 vSpecular;
in vec2 vTexCoord;
out vec4 fragColour;

void main() {
    vec4 colour = vDiffuse;
    if (uUseTexture) {
        vec4 texel = texture(uTexture, vTexCoord);
#if KEYED
        if (uTextureKeyed && uColourKeyEnable && texel.a < 0.5) discard;
#endif
        colour = vec4(texel.rgb * vDiffuse.rgb, 1.0);
    }
    fragColour = vec4(clamp(colour.rgb + vSpecular, 0.0, 1.0), colour.a);
}
)";

// Returns the name of a compiled shader, which the caller must delete, or 0 with error holding
// GL's log. The null length array makes GL read source up to its terminating zero.
GLuint Compile(GLenum kind, const char* source, std::string& error) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    // GL cuts a longer log to fit and terminates it, so at most 2047 characters reach the message.
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("Shader compilation failed: ") + log;
    // A shader that failed to compile still holds a name, and the caller gets only 0, so it has to
    // be freed here.
    glDeleteShader(shader);
    return 0;
}

}  // namespace

std::unique_ptr<GlProgram> GlProgram::Create(bool keyed, std::string& error) {
    // The GLSL arrays are sized by their own literal, which C++ cannot feed. Raising
    // MaxActiveLights alone would let uLightCount index past them, so the build stops until both
    // numbers change together.
    static_assert(MaxActiveLights == 16, "MAX_LIGHTS in the vertex shader");
    const GLuint vertex = Compile(GL_VERTEX_SHADER, VertexSource, error);
    if (!vertex) return nullptr;
    // GLSL wants #version before anything else, so the switch can only be put in after it and the
    // rest appended. FragmentSource opens with a line break, which ends the #define line: keyed
    // gives "#define KEYED 1" and the uniforms start on the next line. Without that break the
    // first declaration would become part of the macro.
    const std::string fragmentSource =
        std::string("#version 330 core\n#define KEYED ") + (keyed ? "1" : "0") + FragmentSource;
    const GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource.c_str(), error);
    if (!fragment) {
        // No program owns the vertex shader yet, so this early return has to free it.
        glDeleteShader(vertex);
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique. From here on the destructor
    // frees the program on every return.
    std::unique_ptr<GlProgram> result(new GlProgram);
    result->program_ = glCreateProgram();
    glAttachShader(result->program_, vertex);
    glAttachShader(result->program_, fragment);
    glLinkProgram(result->program_);
    // Deleting an attached shader only marks it; GL frees it together with the program. Doing it
    // before the link status is read covers success and failure alike.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(result->program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(result->program_, sizeof log, nullptr, log);
        error = std::string("Shader linking failed: ") + log;
        // Dropping result deletes the failed program, so its log had to be read before this.
        return nullptr;
    }
    // Locations exist only after a successful link and belong to this one program: the two
    // variants may number the same uniform differently, so each object keeps its own set. A
    // uniform the linker dropped as unused gives -1, which the glUniform calls silently ignore;
    // that can happen to uTextureKeyed and uColourKeyEnable in the plain variant, where the only
    // line reading them is compiled out.
    const GLuint p = result->program_;
    GlUniforms& u = result->uniforms_;
    u.worldViewProjection = glGetUniformLocation(p, "uWorldViewProjection");
    u.worldView = glGetUniformLocation(p, "uWorldView");
    u.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    u.lighting = glGetUniformLocation(p, "uLighting");
    u.specularEnable = glGetUniformLocation(p, "uSpecularEnable");
    u.globalAmbient = glGetUniformLocation(p, "uGlobalAmbient");
    u.matDiffuse = glGetUniformLocation(p, "uMatDiffuse");
    u.matAmbient = glGetUniformLocation(p, "uMatAmbient");
    u.matSpecular = glGetUniformLocation(p, "uMatSpecular");
    u.matEmissive = glGetUniformLocation(p, "uMatEmissive");
    u.matPower = glGetUniformLocation(p, "uMatPower");
    u.lightCount = glGetUniformLocation(p, "uLightCount");
    // For the light arrays the bare name gives the location of element 0; an array upload of n
    // values from there fills elements 0 to n - 1.
    u.lightType = glGetUniformLocation(p, "uLightType");
    u.lightPosition = glGetUniformLocation(p, "uLightPosition");
    u.lightDirection = glGetUniformLocation(p, "uLightDirection");
    u.lightDiffuse = glGetUniformLocation(p, "uLightDiffuse");
    u.lightSpecular = glGetUniformLocation(p, "uLightSpecular");
    u.lightAmbient = glGetUniformLocation(p, "uLightAmbient");
    u.lightRange = glGetUniformLocation(p, "uLightRange");
    u.lightAttenuation = glGetUniformLocation(p, "uLightAttenuation");
    u.lightSpot = glGetUniformLocation(p, "uLightSpot");
    u.useTexture = glGetUniformLocation(p, "uUseTexture");
    u.textureKeyed = glGetUniformLocation(p, "uTextureKeyed");
    u.colourKeyEnable = glGetUniformLocation(p, "uColourKeyEnable");
    // A sampler uniform takes the number of a texture unit, not the name of a texture.
    u.texture = glGetUniformLocation(p, "uTexture");
    return result;
}

// Needs the context the program was made in to be current. If the program is still in use, GL puts
// off the deletion until another one takes its place.
GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

// glUniform calls write to the program in use, so this must come before any upload through
// Uniforms(). Each program keeps its values while the other is in use.
void GlProgram::Use() const {
    glUseProgram(program_);
}

}  // namespace shared
