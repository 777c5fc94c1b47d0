#version 110
// nimbrel.vert: the sphere that carries one glow of the wisp, a spark or a dancer. The sphere is
// enlarged so that the glow computed in nimbrel.frag (radius = the sphere's own radius, a flame
// tongue reaching higher) fades out inside it; its outline trembles with Frequency and Phase.

uniform int Core;         // 1 the dense core, 0 the flame around it
uniform float Frequency;  // flicker rate
uniform float Phase;      // scene time / 50000
uniform float Radius;     // the sphere's radius; it arrives as a unit sphere

varying vec3 ecPos;
varying vec3 centre;      // the sphere's centre, eye space
varying vec3 up;          // the figure's up axis, eye space, scaled by the radius
varying float radius;     // the sphere's radius

void main() {
    vec3 n = normalize(gl_Vertex.xyz);
    radius = Radius;
    float t = Phase * Frequency * 12.0;
    float tremble = 0.05 * sin(n.x * 3.0 + t) * sin(n.z * 3.0 - t * 1.3);
    vec3 p = n * (Radius * (1.12 + tremble));
    // Room for the flame's tongue (as long as nimbrel.frag makes it).
    if (Core == 0) p.y += radius * 0.85 * min(1.0, 0.22 / radius) * max(n.y, 0.0);
    vec4 ec = gl_ModelViewMatrix * vec4(p, 1.0);
    ecPos = ec.xyz;
    centre = (gl_ModelViewMatrix * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
    up = (gl_ModelViewMatrix * vec4(0.0, radius, 0.0, 0.0)).xyz;
    gl_Position = gl_ProjectionMatrix * ec;
}
