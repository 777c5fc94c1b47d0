#version 110
// shadowmap.frag: writes the light-space depth as grey, dropping fragments nearer than Threshold.

uniform float Threshold;

varying float lightDepth;

void main() {
    if (lightDepth < Threshold) discard;
    gl_FragColor = vec4(vec3(lightDepth), 1.0);
}
