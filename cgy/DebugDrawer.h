// cgy::DebugDrawer: the drawing seam through which a choreography shows its paths (implemented by the GL side).
#pragma once

namespace cgy {

class DebugDrawer {
public:
    virtual ~DebugDrawer() = default;
    // Saves the current transform.
    virtual void pushMatrix() = 0;
    // Moves the current transform by (x, y, z) scene units.
    virtual void translate(float x, float y, float z) = 0;
    // A solid sphere at the current origin.
    virtual void solidSphere(double radius, int slices, int stacks) = 0;
    // Restores the transform saved last.
    virtual void popMatrix() = 0;
};

}  // namespace cgy
