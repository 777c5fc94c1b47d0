#version 110
// rock.frag: dark rock from the wall picture in the tunnel's cool ambient light and the torch's
// (falloff 1 / (1 + d^2)), darkened where a cart shadows the torch, fading into the mood's haze.
// The picture's brightness doubles as a relief, so the torchlight grazes the rock; wet rock
// glints where the torch's reflection meets the eye.

uniform vec3 LightColour;    // the scene's light's colour

uniform sampler2D Texture;         // the rock picture (nearest, clamped: tiled and filtered here)
uniform sampler2D Relief;          // the same picture, mipmapped and repeating: its relief
uniform sampler2D Broad;           // the same again, never finer than level 3: its broad lumps
uniform sampler2DShadow ShadowMap; // the carts' depth as the torch sees them
uniform vec3 Ambient;              // the rock's share of the tunnel's ambient light
uniform vec3 Tint;                 // the mood's and the segment's colour of the rock
uniform float Wet;                 // 0 dry .. 1 wet
uniform vec3 FarHaze;              // what the far end fades into
uniform vec3 Haze;                 // what the distance fades into
uniform vec4 Soot;                 // the segment's torch (world space) and its soot's darkness
uniform vec3 Air;                  // the torchlight the air scatters, per eye unit

varying vec2 rockUv;
varying vec3 toLight;
varying vec3 ecPos;
varying vec3 worldPos;
varying vec3 ecNormal;
varying vec4 shadowCoord;
varying vec2 shade;
varying vec3 gradU;
varying vec3 gradV;

vec3 inTheDark(vec3 albedo);
vec3 hazed(vec3 colour, vec3 haze, vec3 farHaze, float clear);
float sootLeft(vec3 p, vec4 soot);
float airlight(vec3 ecPos, vec3 lightPos);

const vec3 kTorch = vec3(5.0, 2.7, 1.1);  // white light 0 as firelight
// The picture's texels per repeat (img/fels.jpg is 512 x 512) and its mean colour.
const float kPictureTexels = 512.0;
const vec3 kPictureMean = vec3(0.221, 0.204, 0.191);

// The picture filtered over the pixel: two nearest taps a quarter of the pixel's longer footprint
// either side of its centre, so texels about the pixel's size blend as they cover it, also on a
// wall seen at a slant. Where a pixel covers many texels two taps cannot stand for them all, so
// the result leans towards the picture's mean colour by as much as the texels' average over the
// footprint strays less from the mean than single texels do (the picture's contrast falls to
// half over some 20 texels).
vec3 rockPicture(vec2 uv, vec3 smoothed, vec2 major, float texels2) {
    vec3 pair = texture2D(Texture, fract(uv - 0.25 * major)).rgb
              + texture2D(Texture, fract(uv + 0.25 * major)).rgb;
    // 1 / (1 + (texels across the footprint / 20)^2)
    float keep = 1.0 / (1.0 + texels2 / 400.0);
    vec3 minified = mix(kPictureMean, 0.5 * pair, keep);
    // Up to where a pixel covers about two texels across, the smooth, mipmapped copy stands in
    // for the nearest texels, whose square edges would show; beyond, the taps and the mean.
    return mix(smoothed, minified, smoothstep(1.0, 6.0, texels2));
}

// The normal tilted by the relief's slope: the relief's brightness sampled a texel either side,
// at the pixel's level of detail but never finer than the picture at an eighth of its size
// (Broad's least level: the rock's broad lumps, the same on every screen size and every driver
// until a pixel covers more than eight texels), so the slope is smooth, carried onto the surface
// along the picture's axes (gradU, gradV from the vertices; eye space; height in eye units per
// unit of brightness).
vec3 bumped(vec3 n, vec2 uv, float texels2, float height) {
    float pixelLevel = max(0.5 * log2(max(texels2, 1e-6)), 0.0);
    float level = max(pixelLevel, 3.0);
    float step = exp2(level) / kPictureTexels;
    vec3 w = vec3(height);
    float hx = dot(texture2D(Broad, uv + vec2(step, 0.0)).rgb
                   - texture2D(Broad, uv - vec2(step, 0.0)).rgb, w);
    float hy = dot(texture2D(Broad, uv + vec2(0.0, step)).rgb
                   - texture2D(Broad, uv - vec2(0.0, step)).rgb, w);
    vec2 slope = vec2(hx, hy) / (2.0 * step);  // eye units per unit of uv
    return normalize(n - slope.x * gradU - slope.y * gradV);
}

void main() {
    // The pixel's footprint on the picture: its longer side, and texels across it, squared.
    vec2 du = dFdx(rockUv);
    vec2 dv = dFdy(rockUv);
    vec2 major = dot(du, du) > dot(dv, dv) ? du : dv;
    float texels2 = dot(major, major) * (kPictureTexels * kPictureTexels);
    vec3 smoothed = texture2D(Relief, rockUv, -8.0).rgb;  // its full size: it is used close by
    vec3 picture = rockPicture(rockUv, smoothed, major, texels2);
    // Bright is high: 0.04 eye units from the darkest crack to the brightest ridge.
    vec3 n = bumped(normalize(ecNormal), rockUv, texels2, 0.04);
    float d2 = dot(toLight, toLight);
    vec3 l = toLight * inversesqrt(d2);
    float falloff = 1.0 / (1.0 + d2);
    float light = max(dot(n, l), 0.0) * falloff;
    // Only surfaces the torch reaches look into the shadow map.
    float shadow = 1.0;
    if (light > 0.004 && shadowCoord.w > 0.0)
        shadow = mix(0.15, 1.0, shadow2DProj(ShadowMap, shadowCoord).r);
    vec3 torch = kTorch * LightColour;
    // The picture's contrast raised by half again: dark cracks, pale ridges.
    vec3 stone = max(kPictureMean + 1.5 * (picture - kPictureMean), 0.0);
    vec3 rock = stone * Tint * (shade.x * sootLeft(worldPos, Soot));
    // Wet rock mirrors the torch in a soft sheen over its relief.
    float sheen = max(dot(reflect(-l, n), normalize(-ecPos)), 0.0);
    sheen *= sheen;
    sheen *= sheen;
    sheen *= sheen;
    // The ambient light comes more from above, so the relief shows between torches too.
    vec3 colour = inTheDark(rock) * Ambient * (0.4 + 0.6 * n.y) + rock * (light * shadow * torch)
                  + (Wet * 0.35 * sheen * falloff * shadow) * torch;
    vec3 air = Air * LightColour * airlight(ecPos, ecPos + toLight);
    gl_FragColor = vec4(hazed(colour, Haze, FarHaze, shade.y) + air, 1.0);
}
