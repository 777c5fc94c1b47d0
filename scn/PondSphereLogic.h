// Pond spheres without GL: how finely to tessellate a glowing sphere for its size on screen.
#pragma once

namespace scn {

// Slices (around y) and stacks (pole to pole) of a tessellated sphere.
struct SphereDetail {
    int slices = 0;
    int stacks = 0;
};

// Radius on screen in pixels of a sphere of radius r (scene units) whose centre lies at eye-space
// depth eyeZ (negative in front of the eye), for a projection whose y scale is projectionY
// (cot of half the vertical field of view) and a viewport viewportHeight pixels high. A sphere
// reaching the eye or behind it counts as infinitely large.
float projectedRadius(float r, float eyeZ, float projectionY, int viewportHeight);

// The detail a sphere radiusPixels in radius on screen needs: the asked slices and stacks,
// lowered (slices in steps of 4, at least 8; stacks in proportion, at least 4) while the facets'
// outline stays within about half a pixel of the true circle. Never more than asked.
SphereDetail sphereDetail(float radiusPixels, int slices, int stacks);

}  // namespace scn
