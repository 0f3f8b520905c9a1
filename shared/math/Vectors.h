// Vector arithmetic on D3DVECTOR for both programs, in single precision, each written
// once. Two ways to normalise: NormalisedOrZero keeps a zero vector zero (movement),
// NormalisedOrNone refuses a vector too short to have a direction (matrices).
#pragma once

#include <cmath>
#include <optional>

#include "shared/math/Records.h"

namespace shared {

inline D3DVECTOR Add(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline D3DVECTOR Sub(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline D3DVECTOR Scale(const D3DVECTOR& v, float s) {
    return {v.x * s, v.y * s, v.z * s};
}

inline D3DVECTOR Divide(const D3DVECTOR& v, float d) {
    return {v.x / d, v.y / d, v.z / d};
}

inline D3DVECTOR Cross(const D3DVECTOR& a, const D3DVECTOR& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Dot(const D3DVECTOR& a, const D3DVECTOR& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline float Length(const D3DVECTOR& v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// Unit length; a zero vector stays zero.
inline D3DVECTOR NormalisedOrZero(const D3DVECTOR& v) {
    const float length = Length(v);
    if (length == 0) return {};
    return Divide(v, length);
}

// Unit length; nullopt when the length is not above 1e-6 or not finite.
inline std::optional<D3DVECTOR> NormalisedOrNone(const D3DVECTOR& v) {
    const float length = std::sqrt(Dot(v, v));
    if (!(length > 1e-6f) || !std::isfinite(length)) return std::nullopt;
    return Divide(v, length);
}

}  // namespace shared
