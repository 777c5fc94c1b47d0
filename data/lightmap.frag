#version 110
// lightmap.frag: a light's column in its Colour: a soft glow brightest at the mirror image and
// drawn out along the column, with a brighter line down its middle, fading to nothing at its rim;
// Column.w scales its opacity.

uniform vec3 Colour;  // the light's colour on the water
uniform vec4 Column;  // its sizes (lightmap.vert); its strength

varying vec2 discPos;

void main() {
    vec2 q = discPos * discPos;
    float d2 = min(q.x + q.y, 1.0);
    float line = exp(-14.0 * q.x) * (1.0 - q.y);
    float glow = (0.7 * exp(-4.0 * q.x - 1.4 * q.y) + 0.5 * line) * (1.0 - d2 * d2);
    gl_FragColor = vec4(Colour, clamp(0.5 * Column.w * glow, 0.0, 1.0));
}
