// ViewCullLogic: tests of spheres and boxes against a clip volume.
#pragma once

namespace scn {

// True when the sphere of radius r (local units) about the local origin lies wholly outside the
// clip volume of clipFromLocal (projection x view x model, column-major): none of it can be
// drawn. A sphere that touches the volume, or a degenerate matrix, is never outside.
bool sphereOutsideClip(const float clipFromLocal[16], float radius);
// True when the axis-aligned box lo..hi (local units) lies wholly outside one plane of the clip
// volume of clipFromLocal; a box that may touch the volume is never outside.
bool boxOutsideClip(const float clipFromLocal[16], const float lo[3], const float hi[3]);

}  // namespace scn
