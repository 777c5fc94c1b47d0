#version 110
// wagon-trough.frag: dark weathered steel (or the load of ore) per fragment: the metal picture
// reflected from the cube map and mixed over the base colour, in warm torchlight (light 0,
// falloff 1 / (1 + d^2), d in eye units) with a hard highlight; between torches a dim fill and
// the cube map's cool sheen keep the cart readable; the mood's haze with distance
// (from wagon-trough.vert), as on the rock.

uniform vec4 LightPosition;  // the scene's light, eye space
uniform vec3 LightColour;    // the scene's light's colour

uniform vec4 BaseColor;     // rusty dark steel, or the ore
uniform samplerCube EnvMap; // the metal picture on all faces
uniform float Mix;          // share of the reflection (trough 0.4, wheels 0.1)
uniform vec3 Ambient;       // the carts' share of the tunnel's ambient light: a dim fill
uniform vec3 FarHaze;              // what the far end fades into
uniform vec3 Haze;          // what the distance fades into
uniform sampler2D Wear;     // rust colour (rgb) and coverage (a), tiled; its first row is up
uniform float Rust;         // how much of the wear the part carries, 0..1
uniform float Ore;          // 1: the load of ore (relief and glints from the same picture)
uniform vec3 Air;           // the torchlight the air scatters, per eye unit

varying vec3 ecPos;
varying vec3 ecNormal;
varying vec3 objPos;
varying vec3 objNormal;
varying float fog;

vec3 inTheDark(vec3 albedo);
vec3 hazed(vec3 colour, vec3 haze, vec3 farHaze, float clear);
float valueNoise(vec3 p);
float airlight(vec3 ecPos, vec3 lightPos);

const vec3 kTorchTint = vec3(1.0, 0.6, 0.28);
const vec3 kRimTint = vec3(0.55, 0.72, 1.0);  // the cool tunnel air in the steel's sheen
// A rotation that turns the noises' lattice off the cart's axes, so no square of it lines up
// with a panel's edges.
const mat3 kSlant = mat3(0.8, 0.36, 0.48, -0.6, 0.48, 0.64, 0.0, -0.8, 0.6);

// The wear picture projected along the part's three axes and blended by how squarely each
// faces the surface, scale repeats a cart unit (y up, so run-off streaks hang down).
vec4 wearAt(vec3 p, vec3 n, float scale) {
    vec3 w = abs(normalize(n));
    w = w * w * w;
    w /= w.x + w.y + w.z;
    return w.x * texture2D(Wear, vec2(p.z, -p.y) * scale)
         + w.y * texture2D(Wear, p.xz * scale)
         + w.z * texture2D(Wear, vec2(p.x, -p.y) * scale);
}

void main() {
    vec3 n = normalize(ecNormal);
    // Two scales of the same picture, offset, so its repeats never line up on a long panel.
    vec4 wear = wearAt(objPos, objNormal, 1.3);
    wear.a = clamp(0.6 * wear.a + 0.75 * wearAt(objPos + vec3(0.31, 0.17, 0.53), objNormal, 0.37).a
                   - 0.2, 0.0, 1.0);
    // Ore: lumps of two sizes on its smooth surface (under a tenth of a cart unit high; the
    // cart is drawn at a tenth of its size, so in eye units a hundredth).
    float grain = 0.0;
    float lumps = 0.5;
    if (Ore > 0.0) {
        vec3 dpdx = dFdx(ecPos);
        vec3 dpdy = dFdy(ecPos);
        grain = valueNoise(kSlant * objPos * 13.0);
        lumps = valueNoise(kSlant * objPos * 4.0);
        float h = (0.006 * lumps + 0.002 * grain) * Ore;  // eye units
        vec3 r1 = cross(dpdy, n);
        vec3 r2 = cross(n, dpdx);
        float det = dot(dpdx, r1);
        n = normalize(abs(det) * n - (det < 0.0 ? -1.0 : 1.0) * (dFdx(h) * r1 + dFdy(h) * r2));
    }
    vec3 v = normalize(-ecPos);
    vec3 toTorch = LightPosition.xyz - ecPos;
    float d2 = dot(toTorch, toTorch);
    vec3 l = toTorch * inversesqrt(max(d2, 1e-6));
    float falloff = 1.0 / (1.0 + d2);
    float facing = max(dot(n, v), 0.0);

    vec3 env = textureCube(EnvMap, reflect(-v, n)).rgb;
    vec3 steel = mix(BaseColor.rgb, env, Mix);
    // Rust dulls the steel: its own colour, no mirror.
    float rust = Rust * smoothstep(0.25, 0.85, wear.a);
    steel = mix(steel, wear.rgb * 1.7, rust);
    // Run-off streaks hanging down the steel (value noise stretched along y, a cart unit holding
    // some 14 across) and pits (23 a unit, turned off the cart's axes), so a panel close up is
    // never flat; where they are finer than the pixel they fade to their average instead of
    // sparkling.
    vec3 pits = kSlant * objPos * 23.0;
    float fade = 1.0 - smoothstep(0.4, 0.9, length(fwidth(pits)));
    float stain = 0.5;
    if (Ore < 1.0) {  // the ore has its own lumps and grit
        stain = valueNoise(objPos * vec3(14.0, 1.6, 14.0) + 3.7);
        stain = mix(0.5, 0.55 * stain + 0.45 * valueNoise(pits), fade);
    }
    // The ore's hollows lie in shade, its lumps and its grain stand out.
    float grit = mix(0.5, grain, fade);
    steel *= mix(1.0, (0.45 + 1.1 * lumps) * (0.5 + grit), Ore);
    float polish = Mix * (1.0 - 0.85 * rust);
    vec3 torch = LightColour * kTorchTint;

    // Torchlight: diffuse, the torch's glow mirrored by the polished parts, and x^24 of the
    // half-vector cosine (by squaring) as the highlight.
    float diffuse = max(dot(n, l), 0.0) * falloff;
    float h = max(dot(n, normalize(l + v)), 0.0);
    float h2 = h * h;
    float h8 = h2 * h2 * h2 * h2;
    float glint = h8 * h8 * h8 * falloff;
    // Ore glints: crystals catching the torch where the picture's fine grain peaks.
    // (Crystals finer than a pixel would only flicker: they fade out there.)
    float crystals = grain * 23.0;
    float resolved = 1.0 - smoothstep(0.15, 0.5, fwidth(crystals));
    glint += Ore * 6.0 * resolved * smoothstep(0.9, 0.97, fract(crystals)) * h8 * falloff;
    // Between torches: the fill favours faces turned up and towards the rider, so the shape
    // reads; the sheen of the cube map grows towards grazing angles.
    float grazing = 1.0 - facing;
    vec3 fill = Ambient * (0.5 + 0.25 * n.y + 0.35 * facing);
    // Grime dulls the steel and its sheen alike: down to half in the stains, up to 1.4 times
    // where the steel is scoured bare.
    float grime = mix(1.4 - 0.9 * smoothstep(0.2, 0.8, stain), 1.0, Ore);
    vec3 colour = inTheDark(steel) * fill
                  + steel * ((2.5 * diffuse + 1.5 * polish * falloff) * torch)
                  + ((0.3 + 2.0 * polish) * glint) * torch
                  + env * kRimTint * (polish * (0.25 + 0.9 * grazing * grazing));
    colour *= grime;
    vec3 air = Air * LightColour * airlight(ecPos, LightPosition.xyz);
    gl_FragColor = vec4(hazed(colour, Haze, FarHaze, fog) + air, BaseColor.a);
}
