#version 110
// wood-night.vert: places the pond's jetty (the model-view matrix is complete) and sums its light
// per vertex for wood-night.frag: the moonlit sky from above, a cool fill from light 0's side and
// the thirty moving lights (cheap enough for a software renderer drawing the jetty twice; its
// beams come cut every quarter unit, so that the light pools where a light is near). Eye-space
// y stands for up: the pond's camera looks only a little down. The jetty comes in one draw: each
// vertex brings its beam's own position (texture coordinate 0) and grain (1: "Axy" and "Pzz",
// 2: "Fzz").

uniform vec4 LightPosition;  // the scene's light, eye space
uniform vec3 LightColour;    // the scene's light's colour

uniform vec3 LightPositions[30];  // eye space
uniform vec2 LightFalloff;  // a moving light's strength, and its fall-off (1 / (1 + this x d^2))

varying vec3 objPos;       // the beam's own space: the grain follows the beam, long axis z
varying vec4 grainAxyPzz;  // the beam's grain, the same at its every vertex
varying vec2 grainFzz;
varying vec3 ecPos;        // eye space
varying vec3 vertexLight;  // the moving lights, summed
varying vec3 moonLight;    // the moonlit sky and the cool fill

void main() {
    objPos = gl_MultiTexCoord0.xyz;
    grainAxyPzz = gl_MultiTexCoord1;
    grainFzz = gl_MultiTexCoord2.xy;
    vec4 ec = gl_ModelViewMatrix * gl_Vertex;
    vec3 nn = normalize(gl_NormalMatrix * gl_Normal);
    float fill = max(dot(nn, normalize(LightPosition.xyz - ec.xyz)), 0.0);
    float sum = 0.0;
    for (int i = 0; i < 30; i++) {
        vec3 l = LightPositions[i] - ec.xyz;
        float d2 = dot(l, l);
        sum += max(dot(nn, l), 0.0) * inversesqrt(d2 + 1e-6) / (1.0 + LightFalloff.y * d2);
    }
    moonLight = vec3(0.2, 0.23, 0.32) * (0.65 + 0.35 * nn.y) + vec3(0.25, 0.28, 0.38) * fill;
    vertexLight = LightColour * (LightFalloff.x * sum);
    ecPos = ec.xyz;
    gl_Position = gl_ProjectionMatrix * ec;
}
