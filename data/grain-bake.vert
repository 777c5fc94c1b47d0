#version 110
// grain-bake.vert: one face of the timber's grain cube map, drawn as a quad over the whole
// viewport (gl_Vertex in clip space); texture coordinate 0 is the beam's object-space point
// that the face's texel shows.

varying vec3 objPos;  // object space, the timber cube's surface

void main() {
    objPos = gl_MultiTexCoord0.xyz;
    gl_Position = gl_Vertex;
}
