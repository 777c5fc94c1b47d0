#version 110
// lightmap.frag: a soft glow in the scene light's colour, brightest under the light and fading
// to nothing at the disc's rim.

varying vec2 discPos;

void main() {
    float d2 = min(dot(discPos, discPos), 1.0);
    float glow = exp(-5.0 * d2) * (1.0 - d2);
    gl_FragColor = vec4(gl_LightSource[0].diffuse.rgb, 0.5 * glow);
}
