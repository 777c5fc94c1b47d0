#version 110
// torch.frag: the flame as a glowing volume around its axis. The view ray's nearest approach to
// the axis gives the height along the flame and the distance from it; opacity and heat fall off
// smoothly with that distance over the flame's width at that height, so the outline is soft
// whatever the envelope's shape: a near-white core low in the flame, through orange to a
// transparent, flickering edge and a ragged tip. Units: the sphere's (radius 1), eye space.

varying vec3 ecPos;
varying float flickerTime;
varying float flameHeight;

float hash12(vec2 p) {
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

// Value noise in 2D, 0..1.
float valueNoise2(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(hash12(i), hash12(i + vec2(1.0, 0.0)), u.x),
               mix(hash12(i + vec2(0.0, 1.0)), hash12(i + vec2(1.0, 1.0)), u.x), u.y);
}

void main() {
    // The flame's frame in eye space: origin, and its x, y and z (up) axes, each as long as the
    // sphere's unit.
    vec3 origin = gl_ModelViewMatrix[3].xyz;
    vec3 axisZ = gl_ModelViewMatrix[2].xyz;
    float unit = length(axisZ);
    vec3 a = axisZ / unit;
    // Nearest approach of the view ray (from the eye, along u) and the axis (origin + t a).
    vec3 u = normalize(ecPos);
    vec3 w0 = -origin;
    float b = dot(u, a);
    float d = dot(u, w0);
    float e = dot(a, w0);
    float den = max(1.0 - b * b, 1e-4);
    float along = (b * e - d) / den;
    float t = (e - b * d) / den;
    float h = t / unit;  // height above the base's centre
    vec3 off = (w0 + along * u - t * a) / unit;

    // The tongue sways more towards its tip.
    float time = flickerTime;
    float H = flameHeight;
    float rise = clamp(h / H, 0.0, 1.0);
    float sway = rise * rise;
    vec2 bend = sway * vec2(0.22 * sin(time + h * 2.0) + 0.08 * sin(time * 2.7),
                            0.18 * sin(time * 1.37 + 0.9) + 0.06 * sin(time * 3.3 + h));
    off -= (gl_ModelViewMatrix[0].xyz * bend.x + gl_ModelViewMatrix[1].xyz * bend.y) / unit;
    float r = length(off);

    // Width at this height: a rounded base below the centre, a narrowing tongue above.
    float width = h < 0.0 ? 1.2 * sqrt(max(1.0 - h * h / 0.7, 0.0))
                          : 1.2 * pow(max(1.0 - h / H, 0.0), 0.75);
    float q = r / max(width, 0.02);
    // Tongues of heat rising through the flame.
    float n = valueNoise2(vec2(q * 1.7 + b * 2.0, h * 1.2 - time * 0.35));
    float body = exp(-2.6 * q * q) * (0.8 + 0.4 * n);
    float tip = 1.0 - smoothstep(0.55 * H, H, h + 0.6 * (n - 0.5));
    float alpha = clamp(body * tip * 1.6, 0.0, 1.0);
    float heat = clamp(exp(-3.5 * q * q) * (1.25 - 0.9 * rise) + 0.3 * (n - 0.5), 0.0, 1.0);
    vec3 colour = mix(vec3(0.85, 0.22, 0.03), vec3(1.0, 0.6, 0.14), smoothstep(0.1, 0.45, heat));
    colour = mix(colour, vec3(1.0, 0.97, 0.86), smoothstep(0.45, 0.8, heat));
    gl_FragColor = vec4(colour, alpha);
}
