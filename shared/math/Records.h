// Plain data records shared by the editor, the game and their files.
// World units are metres, angles radians; colours are 0..1 per channel.
// These are our own layouts; nothing here talks to a graphics library.
#pragma once

#include <cstdint>

namespace shared {

// The number types of both programs and their files.
using Integer = std::int16_t;  // 16-bit signed: counts, indices
using Long = std::int32_t;     // 32-bit signed

struct D3DVECTOR {
    float x = 0, y = 0, z = 0;
    friend bool operator==(const D3DVECTOR&, const D3DVECTOR&) = default;
};

struct D3DVERTEX {
    float x = 0, y = 0, z = 0;
    float nx = 0, ny = 0, nz = 0;
    float tu = 0, tv = 0;
    friend bool operator==(const D3DVERTEX&, const D3DVERTEX&) = default;
};

struct D3DCOLORVALUE {
    float r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const D3DCOLORVALUE&, const D3DCOLORVALUE&) = default;
};

// Light types as stored in files.
constexpr std::int32_t D3DLIGHT_POINT = 1;
constexpr std::int32_t D3DLIGHT_SPOT = 2;
constexpr std::int32_t D3DLIGHT_DIRECTIONAL = 3;

struct D3DLIGHT7 {
    std::int32_t dltType = D3DLIGHT_POINT;
    D3DCOLORVALUE dcvDiffuse;
    D3DCOLORVALUE dcvSpecular;
    D3DCOLORVALUE dcvAmbient;
    D3DVECTOR dvPosition;
    D3DVECTOR dvDirection;
    float dvRange = 0;
    float dvFalloff = 0;
    float dvAttenuation0 = 0;
    float dvAttenuation1 = 0;
    float dvAttenuation2 = 0;
    float dvTheta = 0;
    float dvPhi = 0;
    friend bool operator==(const D3DLIGHT7&, const D3DLIGHT7&) = default;
};

struct D3DMATERIAL7 {
    D3DCOLORVALUE diffuse;
    D3DCOLORVALUE ambient;
    D3DCOLORVALUE specular;
    D3DCOLORVALUE emissive;
    float power = 0;
    friend bool operator==(const D3DMATERIAL7&, const D3DMATERIAL7&) = default;
};

// Row-major 4x4; points are row vectors (v' = v * M).
struct D3DMATRIX {
    float m[4][4] = {};
    friend bool operator==(const D3DMATRIX&, const D3DMATRIX&) = default;
};

}  // namespace shared
