#version 110
// water.vert: the pond's surface. The grids arrive with only their translation in the model-view
// matrix; EyeLookAtMatrix places them in the view. A slow swell moves with Phase and calms down
// away from the camera target (Displacement). The smooth parts of the shading are done here per
// vertex: the snowy landscape's reflection (EnvMap through CubeMapMatrix, looked up as the sky
// shows it: nightsky.vert), its Fresnel weight, the fog (FogDensity) and the night sky the fog
// closes in with, and the jetty's soft shadow; the fragments add ripples and the light map.

uniform float Phase;            // scene time / 10000 x 3
uniform vec3 Displacement;      // camera target, world units
uniform mat4 EyeLookAtMatrix;   // world -> eye
uniform mat4 CubeMapMatrix;     // grid-local -> the fixed cube view (looking along +x)
uniform mat4 LightLookAtMatrix; // world -> the pond light's view
uniform samplerCube EnvMap;
uniform float FogDensity;       // per unit of distance beyond 2 units
uniform float Swell;            // the swell's height, as a share of its usual
uniform sampler2DShadow ShadowMap;
uniform int DoShadowMapping;
uniform vec4 ShadowSoftness;    // the shadow's lookups: their reach (map units); the darkest share
                                // (water.frag); the fade at the map's edges (map units); depth bias

varying vec4 surface;      // world x, world z, ripple strength, fog (1 clear .. 0 night)
varying vec4 screen;       // clip x, y, w for the screen-space light-map lookup; Fresnel weight
varying float shadowLit;   // 1 in the open .. 0 deep in the jetty's shadow
varying vec3 toSurface;    // from the eye to the surface, world space (not normalised)
varying vec3 skyColour;    // the sky seen in the water, Fresnel-weighted
varying vec2 swellSlope;   // d height / d x, d height / d z
varying float ripplePatch; // how strongly the first ripple train swells here (0.2 .. 1)
varying vec3 farColour;    // the sky behind the surface, which the fog closes in with

vec3 nightSky(vec3 direction);
vec3 landscapeDirection(vec3 d);

float fogFactor(float dist, float begin, float density);

// Height and slopes (d/dx, d/dz) of three travelling waves at world xz, time s in seconds.
vec3 swell(vec2 p, float s) {
    vec2 d1 = vec2(0.8, 0.6);
    vec2 d2 = vec2(-0.45, 0.89);
    vec2 d3 = vec2(0.95, -0.31);
    float a1 = dot(p, d1) * 1.7 + s * 1.1;
    float a2 = dot(p, d2) * 2.9 + s * 1.6;
    float a3 = dot(p, d3) * 5.3 + s * 2.3;
    float h = 0.012 * sin(a1) + 0.007 * sin(a2) + 0.004 * sin(a3);
    vec2 slope = 0.0204 * cos(a1) * d1 + 0.0203 * cos(a2) * d2 + 0.0212 * cos(a3) * d3;
    return vec3(h, slope);
}

void main() {
    vec4 world = gl_ModelViewMatrix * gl_Vertex;
    vec2 off = world.xz - Displacement.xz;
    float calm = 1.0 / (1.0 + 0.01 * dot(off, off));
    vec3 w = swell(world.xz, Phase * 3.3333) * calm * Swell;
    world.y += w.x;
    swellSlope = w.yz;
    vec3 n = normalize(vec3(-w.y, 1.0, -w.z));

    vec4 ec = EyeLookAtMatrix * world;
    vec4 clip = gl_ProjectionMatrix * ec;
    gl_Position = clip;
    // The eye-to-surface vector, turned back from eye space into the world (rigid view matrix).
    mat3 view = mat3(EyeLookAtMatrix[0].xyz, EyeLookAtMatrix[1].xyz, EyeLookAtMatrix[2].xyz);
    toSurface = vec3(dot(view[0], ec.xyz), dot(view[1], ec.xyz), dot(view[2], ec.xyz));
    float dist = length(ec.xyz);
    // Fog, and the night closing in 12 to 16 units from the target, before the grids end.
    float fog = fogFactor(dist, 2.0, FogDensity) * (1.0 - smoothstep(12.0, 16.0, length(off)));
    farColour = nightSky(toSurface);
    surface = vec4(world.xz, calm * clamp(1.6 - dist * 0.08, 0.0, 1.0), fog);
    // The ripples' patches drift over metres: smooth enough to be taken per vertex.
    ripplePatch = 0.6 + 0.4 * sin(1.3 * world.x - 0.7 * world.z + Phase * 3.3333 * 0.5);

    // The jetty's shadow from the pond light, taken here (the grid's 0.2-unit tiles soften it
    // further as it is drawn across them): four lookups around the vertex, fading out towards
    // the edges of the light's view.
    vec4 lp = LightLookAtMatrix * world;
    vec3 sc = vec3(0.1 * lp.x + 0.5, 0.15 * lp.y + 0.5, 0.5 - 0.05 * lp.z - ShadowSoftness.w);
    float k = ShadowSoftness.x;
    float lit = 0.25 * (shadow2D(ShadowMap, sc + vec3(-k, -0.4 * k, 0.0)).r
                        + shadow2D(ShadowMap, sc + vec3(0.4 * k, -k, 0.0)).r
                        + shadow2D(ShadowMap, sc + vec3(k, 0.4 * k, 0.0)).r
                        + shadow2D(ShadowMap, sc + vec3(-0.4 * k, k, 0.0)).r);
    vec2 inside = min(sc.xy, 1.0 - sc.xy);
    float edge = smoothstep(0.0, ShadowSoftness.z, min(inside.x, inside.y));
    shadowLit = mix(1.0, lit, edge * float(DoShadowMapping));

    // The sky's reflection, seen from the cube view and turned back into the world.
    mat3 toCube = mat3(CubeMapMatrix[0].xyz, CubeMapMatrix[1].xyz, CubeMapMatrix[2].xyz);
    vec3 cubePos = (CubeMapMatrix * vec4(gl_Vertex.x, gl_Vertex.y + w.x, gl_Vertex.z, 1.0)).xyz;
    vec3 incident = normalize(cubePos);
    vec3 nc = toCube * n;
    vec3 rc = reflect(incident, nc);
    vec3 reflected = vec3(dot(toCube[0], rc), dot(toCube[1], rc), dot(toCube[2], rc));
    float f = 1.0 - clamp(-dot(incident, nc), 0.0, 1.0);
    float fresnel = 0.03 + 0.97 * f * f * f * f * f;
    screen = vec4(clip.xyw, fresnel);
    skyColour = textureCube(EnvMap, landscapeDirection(reflected)).rgb * fresnel;
}
