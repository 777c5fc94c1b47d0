#version 110
// wood.vert: places wooden parts lit by light 0 and hands object, eye and shadow positions and
// the fog on, to wood.frag (the title's box) or timber.frag (the tunnel). With the shadow map on
// (the tunnel) the model-view matrix holds only the model transform and the camera comes from
// EyeLookAtMatrix; otherwise the model-view matrix is complete.

uniform int UseShadowMap;
uniform mat4 EyeLookAtMatrix;
uniform mat4 LightLookAtMatrix;
uniform float FogBegin;    // eye units
uniform float FogDensity;  // per eye unit beyond FogBegin

varying vec3 objPos;    // the piece's own space (texture coordinate 0: its beam's cube, from the
                        // beam buffers): the grain follows the piece, long axis z
varying vec3 ecPos;     // eye space
varying vec3 ecNormal;  // eye space
varying vec4 shadowCoord;
varying float fog;      // 1 clear .. 0 black; smooth enough along a beam to take per vertex
varying vec3 worldPos;  // the tunnel's world space (with the shadow map on; else eye space)

vec4 torchShadowCoord(vec4 worldPos, mat4 lightLookAt);
float fogFactor(float dist, float begin, float density);

void main() {
    objPos = gl_MultiTexCoord0.xyz;
    vec4 ec;
    vec3 n = gl_NormalMatrix * gl_Normal;
    if (UseShadowMap == 1) {
        vec4 world = gl_ModelViewMatrix * gl_Vertex;
        ec = EyeLookAtMatrix * world;
        n = mat3(EyeLookAtMatrix[0].xyz, EyeLookAtMatrix[1].xyz, EyeLookAtMatrix[2].xyz) * n;
        shadowCoord = torchShadowCoord(world, LightLookAtMatrix);
        worldPos = world.xyz;
    } else {
        ec = gl_ModelViewMatrix * gl_Vertex;
        shadowCoord = vec4(0.0);
        worldPos = ec.xyz;
    }
    ecPos = ec.xyz;
    ecNormal = n;
    fog = fogFactor(length(ec.xyz), FogBegin, FogDensity);
    gl_Position = gl_ProjectionMatrix * ec;
}
