#version 110
// lightmap.vert: one light's disc in the water plane; hands the disc-local offset (the unit
// disc's x and z) to the glow.

varying vec2 discPos;  // offset from the disc's centre, in disc radii

void main() {
    discPos = gl_Vertex.xz;
    gl_Position = gl_ModelViewProjectionMatrix * gl_Vertex;
}
