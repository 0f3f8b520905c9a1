// Seeded object records whose values cover the writer's text forms: whole and short
// numbers, negative zero, numbers near the float range's ends, subnormals, random bit
// patterns and every Integer and Long sign. Same seed, same records.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "shared/formats/ObjectFormat.h"

namespace shared::test {

// A finite float from the generator: one of the awkward forms or random bits.
inline float RandomSingle(std::mt19937& rng) {
    const std::uint32_t kind = rng() % 8;
    const std::uint32_t bits = rng();
    switch (kind) {
        case 0:
            return float(int(bits % 2001) - 1000) * 0.25f;
        case 1:
            return (bits & 1) ? -0.0f : 0.0f;
        case 2:
            return std::bit_cast<float>((bits & 0x807FFFFFu));  // subnormal (or zero)
        case 3:
            return std::bit_cast<float>((bits & 0x80FFFFFFu) | 0x7E800000u);  // near the top
        case 4:
            return float(int(bits % 200001) - 100000) / 1000.0f;
        default: {
            float value = std::bit_cast<float>(bits);
            return std::isfinite(value) ? value : float(bits % 97);
        }
    }
}

inline ObjectRecords RandomObjectRecords(std::uint32_t seed, int polys) {
    std::mt19937 rng(seed);
    ObjectRecords object;
    object.TexList = "Land.tex";
    object.MatList = "Global.mat";
    for (int i = 0; i < polys; ++i) {
        PolyRecord poly;
        poly.Visibility = static_cast<Long>(rng());
        if (i % 3 == 0) poly.Visibility = static_cast<Long>(rng() % 4);
        poly.TexIndex = static_cast<Integer>(static_cast<std::uint16_t>(rng()));
        poly.MatIndex = static_cast<Integer>(static_cast<std::uint16_t>(rng()));
        if (i % 5 == 0) poly.MatIndex = INT16_MIN;
        for (auto& v : poly.Vertex) {
            v.x = RandomSingle(rng);
            v.y = RandomSingle(rng);
            v.z = RandomSingle(rng);
            v.tu = RandomSingle(rng);
            v.tv = RandomSingle(rng);
            v.nx = RandomSingle(rng);  // not in the file
        }
        object.Polys.push_back(poly);
    }
    return object;
}

// Lights with random positions, ranges, one colour channel, cone angle and type.
inline std::vector<D3DLIGHT7> RandomLightRecords(std::uint32_t seed, int count) {
    std::mt19937 rng(seed);
    std::vector<D3DLIGHT7> lights;
    for (int i = 0; i < count; ++i) {
        D3DLIGHT7 light{};
        light.dvPosition = {RandomSingle(rng), RandomSingle(rng), RandomSingle(rng)};
        light.dvRange = RandomSingle(rng);
        light.dcvDiffuse.r = RandomSingle(rng);
        light.dvTheta = RandomSingle(rng);
        light.dltType = static_cast<decltype(light.dltType)>(rng() % 4);
        lights.push_back(light);
    }
    return lights;
}

// FNV-1a over the bytes: a short fingerprint of a long text.
inline std::uint64_t Fingerprint(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace shared::test
