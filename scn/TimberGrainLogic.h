// Timber grain without GL: which point of the timber cube a texel of its baked cube map shows.
#pragma once

namespace scn {

// The point on an axis-aligned cube of half-edge half (object units, centred on the origin) that
// a cube map looked up with that point as direction shows at face coordinates s, t (0..1) of
// face (0..5: +x, -x, +y, -y, +z, -z, in OpenGL's cube-map face order and orientation). out
// receives x, y, z. Unknown faces give the origin.
void cubeFacePoint(int face, float s, float t, float half, float out[3]);

}  // namespace scn
