#version 110
// singer.frag: the face picture projected onto the sphere's front from its own position, pale and
// calm; OhFactor (1 at rest, about 2 on a breath) brightens it and warms its rim.

uniform vec3 LightColour;    // the scene's light's colour

uniform sampler2D Texture;
uniform float OhFactor;

varying vec3 facePos;
varying vec3 ecPos;
varying vec3 ecNormal;

void main() {
    vec3 p = normalize(facePos);
    vec2 uv = vec2(0.5 + 0.5 * p.x, 0.5 + 0.5 * p.z);
    vec3 face = texture2D(Texture, uv).rgb;
    float front = smoothstep(-0.05, 0.35, p.y);
    float facing = abs(dot(normalize(ecNormal), normalize(-ecPos)));
    float breath = clamp(OhFactor - 1.0, 0.0, 1.5);
    float lum = dot(face, vec3(0.3, 0.5, 0.2));
    vec3 c = face * (1.0 + 0.35 * breath) * (0.8 + 0.2 * facing);
    c += LightColour * breath * 0.2 * (1.0 - facing);
    float a = front * smoothstep(0.04, 0.3, lum);
    gl_FragColor = vec4(c, a);
}
