#version 110
// wagon-trough.vert: places the mine cart and hands its eye-space position and normal to
// wagon-trough.frag, which lights every fragment, with the part's own position and normal for
// the wear picture projected from three sides; the haze, smooth over a cart's small triangles,
// is taken here per vertex.

uniform float FogDensity;  // per eye unit, from the eye on

varying vec3 ecPos;      // eye space
varying vec3 ecNormal;   // eye space, not normalised
varying vec3 objPos;     // the part's own space (cart units, y up)
varying vec3 objNormal;  // the part's own space, not normalised
varying float fog;       // 1 clear .. 0 haze

void main() {
    vec4 ec = gl_ModelViewMatrix * gl_Vertex;
    ecPos = ec.xyz;
    ecNormal = gl_NormalMatrix * gl_Normal;
    objPos = gl_Vertex.xyz;
    objNormal = gl_Normal;
    fog = exp(-FogDensity * length(ec.xyz));
    gl_Position = gl_ProjectionMatrix * ec;
}
