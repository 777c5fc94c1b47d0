#version 110
// vignette.frag: the rush of speed over the frame, blended over it: the corners darken by up to
// Vignette, and faint, thin streaks of light race outwards from the frame's centre, where the
// track vanishes, at Streak strength. Units: the frame's short side spans -1..1.

uniform float Vignette;  // darkness at the corners, 0..1
uniform float Streak;    // the streaks' opacity where they are brightest, 0..1
uniform float Phase;     // moves the streaks outwards: one dash length a unit

varying vec2 fromCentre;

float hash11(float n) {
    return fract(sin(n) * 43758.5453);
}

void main() {
    const float kRays = 240.0;
    float r = length(fromCentre);
    float around = (atan(fromCentre.y, fromCentre.x) + 3.14159265) * (kRays / 6.2831853);
    float ray = floor(around);
    float bright = hash11(ray * 1.37 + 3.1);
    // A thin line down the middle of one ray in five, smoothed over a pixel.
    float pixel = fwidth(fromCentre.x) + fwidth(fromCentre.y);
    float across = abs(fract(around) - 0.5) * (6.2831853 * r / kRays);
    float line = 1.0 - smoothstep(0.3 * pixel, 1.3 * pixel, across);
    float dash = fract(r * 1.6 - Phase * (0.7 + bright) + hash11(ray * 7.9));
    float streak = Streak * smoothstep(0.4, 1.3, r) * step(0.8, bright) * line
                   * smoothstep(0.0, 0.3, dash) * (1.0 - smoothstep(0.5, 1.0, dash));
    float dark = Vignette * smoothstep(0.45, 1.35, r);
    // Blended by the usual rule (source alpha, one minus it): the streak's warm haze over the
    // frame, the vignette's black.
    float a = clamp(dark + streak, 0.0, 1.0);
    gl_FragColor = vec4(vec3(1.0, 0.86, 0.7) * (streak / max(a, 1e-4)), a);
}
