#version 110
// wood.frag: the title's wooden box: procedural wood (woodgrain.frag) lit by light 0 alone, with
// a soft varnish highlight, and fog (from wood.vert). The tunnel's timber reads the same wood
// from a baked cube map (timber.frag); the pond has its night variant (wood-night.frag).

uniform vec4 LightPosition;  // the scene's light, eye space
uniform vec3 LightColour;    // the scene's light's colour

uniform vec3 Ambient;  // light on the box from everywhere

varying vec3 objPos;
varying vec3 ecPos;
varying vec3 ecNormal;
varying float fog;

vec3 woodColour(vec3 p);
vec3 light0(vec3 ecPos, vec3 n);
float pow24(float x);

void main() {
    vec3 n = normalize(ecNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 albedo = woodColour(objPos);
    vec3 light = Ambient + light0(ecPos, n);
    // A soft varnish highlight from light 0.
    vec3 l = normalize(LightPosition.xyz - ecPos);
    vec3 h = normalize(l - normalize(ecPos));
    light += 0.25 * pow24(max(dot(n, h), 0.0)) * LightColour;
    gl_FragColor = vec4(albedo * light * fog, 1.0);
}
