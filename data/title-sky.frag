#version 110
// title-sky.frag: the night behind the title: night blue along the top of the frame, fading to
// black further down, a little lighter over the middle than at the sides. A faint ordered dither
// (4 x 4, exact on every driver) keeps the slow fade from showing bands of 8-bit steps.

uniform vec3 SkyTop;    // the colour along the top row, at the frame's middle
uniform vec2 SkyFade;   // the fade: how far down it begins and where it reaches black, 0..1
uniform float Dither;   // the dither's full swing, colour units (1/255 is one step)

varying vec2 place;

// Bayer's 2 x 2 order of cell c (0 or 1 on each axis): 0, 2 on the first row, 3, 1 on the second.
float bayer2(vec2 c) {
    return mod(2.0 * c.x + 3.0 * c.y, 4.0);
}

void main() {
    float fade = 1.0 - smoothstep(SkyFade.x, SkyFade.y, place.y);
    // Falling slowly at first and gently into the black (no edge where it ends).
    float night = fade * fade * (1.0 - 0.18 * place.x * place.x);
    vec2 cell = mod(floor(gl_FragCoord.xy), 4.0);
    float order = 4.0 * bayer2(mod(cell, 2.0)) + bayer2(floor(cell * 0.5));
    float dither = Dither * ((order + 0.5) / 16.0 - 0.5);
    gl_FragColor = vec4(max(SkyTop * night + dither * step(0.0001, night), 0.0), 1.0);
}
