// VecMath: the few vector and 4x4 matrix helpers the scenes share. Vectors are any type with
// float members x, y, z and a (x, y, z) constructor; matrices are column-major float[16], as
// OpenGL reads them.
#pragma once
#include <cmath>

namespace core {

// a x b.
template <class V>
V cross(const V& a, const V& b) {
    return V(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

// v / |v|, the length taken in single precision (a zero vector gives NaNs).
template <class V>
V normalize(const V& v) {
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return V(v.x / l, v.y / l, v.z / l);
}

// out = a x b (out may not alias a or b).
inline void multiplyMatrices(const float a[16], const float b[16], float out[16]) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0.f;
            for (int k = 0; k < 4; ++k) sum += a[k * 4 + r] * b[c * 4 + k];
            out[c * 4 + r] = sum;
        }
}

// The point p (w = 1) through m, dropping w: out = (m p).xyz, in p's precision.
template <class T>
void transformPoint(const float m[16], const T p[3], T out[3]) {
    for (int r = 0; r < 3; ++r) out[r] = m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r];
}

}  // namespace core
