#version 110
// wagon-trough.frag: dark weathered steel (or the load of ore) per fragment: the metal picture
// reflected from the cube map and mixed over the base colour, in warm torchlight (light 0,
// falloff 1 / (1 + d^2), d in eye units) with a hard highlight; between torches a dim fill and
// the cube map's sheen keep the cart readable; black fog with distance (from
// wagon-trough.vert), as on the rock.

uniform vec4 LightPosition;  // the scene's light, eye space
uniform vec3 LightColour;    // the scene's light's colour

uniform vec4 BaseColor;     // rusty dark steel, or the ore
uniform samplerCube EnvMap; // the metal picture on all faces
uniform float Mix;          // share of the reflection (trough 0.4, wheels 0.1)
uniform vec3 Ambient;       // the carts' share of the tunnel's ambient light: a dim fill

varying vec3 ecPos;
varying vec3 ecNormal;
varying float fog;

const vec3 kTorchTint = vec3(1.0, 0.6, 0.28);

void main() {
    vec3 n = normalize(ecNormal);
    vec3 v = normalize(-ecPos);
    vec3 toTorch = LightPosition.xyz - ecPos;
    float d2 = dot(toTorch, toTorch);
    vec3 l = toTorch * inversesqrt(max(d2, 1e-6));
    float falloff = 1.0 / (1.0 + d2);
    float facing = max(dot(n, v), 0.0);

    vec3 env = textureCube(EnvMap, reflect(-v, n)).rgb;
    vec3 steel = mix(BaseColor.rgb, env, Mix);
    vec3 torch = LightColour * kTorchTint;

    // Torchlight: diffuse, the torch's glow mirrored by the polished parts, and x^24 of the
    // half-vector cosine (by squaring) as the highlight.
    float diffuse = max(dot(n, l), 0.0) * falloff;
    float h = max(dot(n, normalize(l + v)), 0.0);
    float h2 = h * h;
    float h8 = h2 * h2 * h2 * h2;
    float glint = h8 * h8 * h8 * falloff;
    // Between torches: the fill favours faces turned up and towards the rider, so the shape
    // reads; the sheen of the cube map grows towards grazing angles.
    float grazing = 1.0 - facing;
    vec3 fill = Ambient * (0.5 + 0.25 * n.y + 0.35 * facing);
    vec3 colour = steel * (fill + (3.5 * diffuse + 1.5 * Mix * falloff) * torch)
                  + ((0.3 + 2.0 * Mix) * glint) * torch
                  + env * (Mix * (0.25 + 0.5 * grazing * grazing));
    gl_FragColor = vec4(colour * fog, BaseColor.a);
}
