// The shader program of GlDevice: D3D7's lighting per vertex (Gouraud), then per pixel
// texture stage 0 modulating the lit colour, colour keying, and the specular colour added
// last as D3D does. Owns the GL program object. Two variants: keyed (drops keyed texels)
// and plain (no discard, so the depth test can run before the fragment's work).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace shared {

struct GlUniforms {
    std::int32_t worldViewProjection = -1, worldView = -1, normalMatrix = -1;
    std::int32_t lighting = -1, specularEnable = -1, globalAmbient = -1;
    std::int32_t matDiffuse = -1, matAmbient = -1, matSpecular = -1, matEmissive = -1,
                 matPower = -1;
    std::int32_t lightCount = -1, lightType = -1, lightPosition = -1, lightDirection = -1,
                 lightDiffuse = -1, lightSpecular = -1, lightAmbient = -1, lightRange = -1,
                 lightAttenuation = -1, lightSpot = -1;
    std::int32_t useTexture = -1, textureKeyed = -1, colourKeyEnable = -1, texture = -1;
};

class GlProgram {
  public:
    static std::unique_ptr<GlProgram> Create(bool keyed, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const;
    const GlUniforms& Uniforms() const { return uniforms_; }

  private:
    GlProgram() = default;

    std::uint32_t program_ = 0;
    GlUniforms uniforms_;
};

}  // namespace shared
