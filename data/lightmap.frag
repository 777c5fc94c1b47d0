#version 110
// lightmap.frag: a soft glow in the scene light's colour, brightest under the light and fading
// to nothing at the disc's rim.

uniform vec3 LightColour;    // the scene's light's colour

varying vec2 discPos;

void main() {
    float d2 = min(dot(discPos, discPos), 1.0);
    float glow = exp(-5.0 * d2) * (1.0 - d2);
    gl_FragColor = vec4(LightColour, 0.5 * glow);
}
