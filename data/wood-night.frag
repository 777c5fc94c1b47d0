#version 110
// wood-night.frag: the pond's jetty at night: procedural wood (woodgrain.frag) under the thirty
// moving lights and the moon, both summed per vertex in wood-night.vert (the beams come cut into
// short pieces, so a light pools on them), with fog into the sky's haze. The moving lights show
// the wood's colour; under the moon it turns towards grey, as colours do at night.

uniform float FogBegin;
uniform float FogDensity;
uniform vec3 FogColour;  // the night sky's haze the far wood sinks into

varying vec3 objPos;
varying vec4 grainAxyPzz;
varying vec2 grainFzz;
varying vec3 ecPos;
varying vec3 vertexLight;
varying vec3 moonLight;

vec3 woodColourOf(vec3 p, vec2 axy, vec2 pzz, vec2 fzz);
float fogFactor(float dist, float begin, float density);

void main() {
    vec3 albedo = woodColourOf(objPos, grainAxyPzz.xy, grainAxyPzz.zw, grainFzz);
    float grey = dot(albedo, vec3(0.3, 0.59, 0.11));
    vec3 colour = albedo * vertexLight + mix(vec3(grey), albedo, 0.45) * moonLight;
    float fog = fogFactor(length(ecPos), FogBegin, FogDensity);
    gl_FragColor = vec4(mix(FogColour, colour, fog), 1.0);
}
