#version 110
// singer.frag: the face picture projected onto the sphere's front from its own position, pale and
// calm, an apparition: its edge dissolves into the halo around it, the dancers' light (singer.vert)
// gilds its rim, and OhFactor (1 at rest, about 2 on a breath) brightens it and warms its rim.

uniform vec3 LightColour;    // the scene's light's colour
uniform sampler2D Texture;
uniform float OhFactor;
uniform vec3 Rim;            // the dancers' gold on the face's rim: its strength, the facing
                             // (1 straight at the eye) where it begins; the facing below which
                             // the face has dissolved into its halo

varying vec3 facePos;
varying vec3 ecPos;
varying vec3 ecNormal;
varying float dancerLight;

void main() {
    vec3 p = normalize(facePos);
    vec2 uv = vec2(0.5 + 0.5 * p.x, 0.5 + 0.5 * p.z);
    vec3 face = texture2D(Texture, uv).rgb;
    float front = smoothstep(-0.05, 0.35, p.y);
    float facing = abs(dot(normalize(ecNormal), normalize(-ecPos)));
    float breath = clamp(OhFactor - 1.0, 0.0, 1.5);
    float lum = dot(face, vec3(0.3, 0.5, 0.2));
    float rim = 1.0 - smoothstep(0.35, Rim.y, facing);
    vec3 c = face * (1.0 + 0.35 * breath) * (0.8 + 0.2 * facing);
    c += LightColour * (breath * 0.2 * (1.0 - facing) + Rim.x * dancerLight * rim);
    // The edge thins into the halo: the picture's dark surround and the sphere's rim fade out.
    float a = front * smoothstep(0.04, 0.3, lum) * smoothstep(Rim.z, Rim.z + 0.35, facing);
    gl_FragColor = vec4(c, a);
}
