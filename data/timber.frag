#version 110
// timber.frag: the tunnel's timber frames. Every beam is the same cube with the same grain, so
// the wood's colour is read from Grain, a cube map of the cube's surface baked at start-up
// (grain-bake.frag), instead of being worked out anew for every fragment; lit by the torch
// (light 0) with a soft varnish highlight, darkened where a cart shadows the torch, and fogged
// into the mood's haze (from wood.vert), as wood.frag lights the title's box.

uniform vec4 LightPosition;  // the scene's light, eye space
uniform vec3 LightColour;    // the scene's light's colour

uniform samplerCube Grain;         // the wood's colour on the beam's surface
uniform sampler2DShadow ShadowMap; // the carts' depth as the torch sees them
uniform vec3 Ambient;              // the tunnel's ambient light
uniform vec3 Tint;                 // the mood's and the segment's colour of the wood
uniform vec3 FarHaze;              // what the far end fades into
uniform vec3 Haze;                 // what the distance fades into
uniform vec4 Soot;                 // the segment's torch (world space) and its soot's darkness
uniform vec3 Air;                  // the torchlight the air scatters, per eye unit

varying vec3 objPos;
varying vec3 ecPos;
varying vec3 ecNormal;
varying vec4 shadowCoord;
varying float fog;
varying vec3 worldPos;

vec3 light0(vec3 ecPos, vec3 n);
float pow24(float x);
vec3 inTheDark(vec3 albedo);
vec3 hazed(vec3 colour, vec3 haze, vec3 farHaze, float clear);
float sootLeft(vec3 p, vec4 soot);
float airlight(vec3 ecPos, vec3 lightPos);

void main() {
    vec3 n = normalize(ecNormal);
    if (!gl_FrontFacing) n = -n;
    // Two trilinear taps a quarter of the pixel's longer footprint either side of its centre,
    // each a level finer (less as the footprint grows rounder): a beam seen at a slant keeps the
    // grain that runs along its slant instead of blurring it with the footprint's long side.
    vec3 dx = dFdx(objPos);
    vec3 dy = dFdy(objPos);
    float lx = dot(dx, dx);
    float ly = dot(dy, dy);
    vec3 major = lx > ly ? dx : dy;
    // Longer over shorter side, squared: 1 (round) .. 4 (twice as long) and beyond.
    float stretch = max(lx, ly) / max(min(lx, ly), 1e-12);
    float bias = -clamp((stretch - 1.0) * (1.0 / 3.0), 0.0, 1.0);
    vec3 grain = 0.5 * (textureCube(Grain, objPos - 0.25 * major, bias).rgb
                        + textureCube(Grain, objPos + 0.25 * major, bias).rgb);
    vec3 albedo = grain * Tint * sootLeft(worldPos, Soot);
    float shadow = mix(0.25, 1.0, shadow2DProj(ShadowMap, shadowCoord).r);
    vec3 light = light0(ecPos, n) * shadow;
    // A soft varnish highlight from light 0.
    vec3 l = normalize(LightPosition.xyz - ecPos);
    vec3 h = normalize(l - normalize(ecPos));
    light += 0.6 * pow24(max(dot(n, h), 0.0)) * LightColour * shadow;
    vec3 colour = inTheDark(albedo) * Ambient + albedo * light;
    vec3 air = Air * LightColour * airlight(ecPos, LightPosition.xyz);
    gl_FragColor = vec4(hazed(colour, Haze, FarHaze, fog) + air, 1.0);
}
