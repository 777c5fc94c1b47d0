// TunnelProps: the drawing routines of one tunnel segment, the torch flame and the mine cart.
#pragma once

namespace scn {

class TunnelScene;

// All cart nodes of the scene, each node's transforms multiplied on before its display list.
// Shaded: with wagonProgram and the scene's fog, node 0 (trough) steel on the metal cube map with
// Mix 0.4, node 1 (its load) ore with Mix 0.12, node 2 (the first wheelset) steel on the
// pointed-metal one with Mix 0.1, further nodes (the other wheelset) as the node before; leaves
// wagonProgram in use. Otherwise with no program (for depth alone), leaving none in use. The cart
// stands at the model-view matrix at (made on the CPU, loaded per node; the caller keeps its
// own matrix with a push and pop around).
void drawCart(const TunnelScene& scene, bool shaded, const float at[16]);

// One timber frame in prop units: posts and braces turned by angleY and angleZ (degrees) and
// two sleepers that stay square to the track, at the model-view matrix at (loaded as drawn).
void drawTimberFrame(const TunnelScene& scene, const float at[16], float angleY, float angleZ);

// The four rock quads of one segment (two walls, floor and roof), normal (0, 0, -1) each and no
// texture coordinates, at the model-view matrix at (loaded as drawn).
void drawRockWalls(const float at[16]);

// The flame sphere of a torch at the model-view matrix at: turned upright and scaled to 0.3
// (loaded as drawn).
void drawTorchFlame(const float at[16]);

}  // namespace scn
