// VecMath: the few vector and 4x4 matrix helpers the scenes share. Vectors are any type with
// float members x, y, z and a (x, y, z) constructor; matrices are column-major float[16], as
// OpenGL reads them. The camera, model and light matrices of a frame are made here on the CPU,
// with the arithmetic (single precision, in the same order) of the fixed pipeline's matrix calls
// they stand for, so a matrix made here equals the one GL would have made, to the bit.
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

// m = the identity.
inline void identity(float m[16]) {
    for (int i = 0; i < 16; ++i) m[i] = (i % 5 == 0) ? 1.f : 0.f;
}

// m = m x T(x, y, z), as glTranslatef.
inline void translate(float m[16], float x, float y, float z) {
    m[12] = m[0] * x + m[4] * y + m[8] * z + m[12];
    m[13] = m[1] * x + m[5] * y + m[9] * z + m[13];
    m[14] = m[2] * x + m[6] * y + m[10] * z + m[14];
    m[15] = m[3] * x + m[7] * y + m[11] * z + m[15];
}

// m = m x S(x, y, z), as glScalef.
inline void scale(float m[16], float x, float y, float z) {
    for (int r = 0; r < 4; ++r) {
        m[r] *= x;
        m[4 + r] *= y;
        m[8 + r] *= z;
    }
}

// m = m x b, as glMultMatrixf.
inline void multiply(float m[16], const float b[16]) {
    float product[16];
    multiplyMatrices(m, b, product);
    for (int i = 0; i < 16; ++i) m[i] = product[i];
}

// m = m x R(degrees about the axis (x, y, z)), as glRotatef: a rotation about a coordinate axis
// is built exactly; any other axis is normalised first (shorter than 1e-4: no rotation).
inline void rotate(float m[16], float degrees, float x, float y, float z) {
    // The angle in radians is worked out in double, then sine and cosine in single precision.
    const float radians = static_cast<float>(degrees * 3.14159265358979323846 / 180.0);
    const float s = std::sin(radians);
    const float c = std::cos(radians);
    float r[16];
    identity(r);
    auto at = [&r](int row, int col) -> float& { return r[col * 4 + row]; };
    if (x == 0.f && y == 0.f && z != 0.f) {
        at(0, 0) = c;
        at(1, 1) = c;
        at(0, 1) = z < 0.f ? s : -s;
        at(1, 0) = z < 0.f ? -s : s;
    } else if (x == 0.f && y != 0.f && z == 0.f) {
        at(0, 0) = c;
        at(2, 2) = c;
        at(0, 2) = y < 0.f ? -s : s;
        at(2, 0) = y < 0.f ? s : -s;
    } else if (x != 0.f && y == 0.f && z == 0.f) {
        at(1, 1) = c;
        at(2, 2) = c;
        at(1, 2) = x < 0.f ? s : -s;
        at(2, 1) = x < 0.f ? -s : s;
    } else {
        const float mag = std::sqrt(x * x + y * y + z * z);
        if (mag <= 1.0e-4f) return;
        x /= mag;
        y /= mag;
        z /= mag;
        const float oneC = 1.f - c;
        at(0, 0) = (oneC * (x * x)) + c;
        at(0, 1) = (oneC * (x * y)) - z * s;
        at(0, 2) = (oneC * (z * x)) + y * s;
        at(1, 0) = (oneC * (x * y)) + z * s;
        at(1, 1) = (oneC * (y * y)) + c;
        at(1, 2) = (oneC * (y * z)) - x * s;
        at(2, 0) = (oneC * (z * x)) - y * s;
        at(2, 1) = (oneC * (y * z)) + x * s;
        at(2, 2) = (oneC * (z * z)) + c;
    }
    multiply(m, r);
}

// m = m x the view from eye towards centre with up roughly up, as gluLookAt.
inline void lookAt(float m[16], double eyeX, double eyeY, double eyeZ, double centreX,
                   double centreY, double centreZ, double upX, double upY, double upZ) {
    auto normalise = [](float v[3]) {
        const float r = static_cast<float>(std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]));
        if (r == 0.f) return;
        v[0] /= r;
        v[1] /= r;
        v[2] /= r;
    };
    auto crossed = [](const float a[3], const float b[3], float out[3]) {
        out[0] = a[1] * b[2] - a[2] * b[1];
        out[1] = a[2] * b[0] - a[0] * b[2];
        out[2] = a[0] * b[1] - a[1] * b[0];
    };
    float forward[3] = {static_cast<float>(centreX - eyeX), static_cast<float>(centreY - eyeY),
                        static_cast<float>(centreZ - eyeZ)};
    float up[3] = {static_cast<float>(upX), static_cast<float>(upY), static_cast<float>(upZ)};
    float side[3];
    normalise(forward);
    crossed(forward, up, side);
    normalise(side);
    crossed(side, forward, up);
    float v[16];
    identity(v);
    for (int i = 0; i < 3; ++i) {
        v[i * 4 + 0] = side[i];
        v[i * 4 + 1] = up[i];
        v[i * 4 + 2] = -forward[i];
    }
    multiply(m, v);
    translate(m, static_cast<float>(-eyeX), static_cast<float>(-eyeY), static_cast<float>(-eyeZ));
}

// m = m x a perspective projection (vertical field of view in degrees, width / height, near and
// far planes in eye units), as gluPerspective: nothing for a degenerate one.
inline void perspective(float m[16], double fovyDegrees, double aspect, double zNear, double zFar) {
    const double radians = fovyDegrees / 2 * 3.14159265358979323846 / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0) return;
    const double cotangent = std::cos(radians) / sine;
    float p[16];
    identity(p);
    p[0] = static_cast<float>(cotangent / aspect);
    p[5] = static_cast<float>(cotangent);
    p[10] = static_cast<float>(-(zFar + zNear) / deltaZ);
    p[11] = -1.f;
    p[14] = static_cast<float>(-2 * zNear * zFar / deltaZ);
    p[15] = 0.f;
    multiply(m, p);
}

}  // namespace core
