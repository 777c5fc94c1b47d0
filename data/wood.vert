#version 110
// wood.vert: places wooden parts and hands object, eye and shadow positions to wood.frag.
// With the shadow map on (the tunnel) the model-view matrix holds only the model transform
// and the camera comes from EyeLookAtMatrix; otherwise the model-view matrix is complete.
// For the pond (UseSingleLightSource 0) it also sums the night's lights and the moonlight per
// vertex.

uniform int UseShadowMap;
uniform int UseSingleLightSource;
uniform mat4 EyeLookAtMatrix;
uniform mat4 LightLookAtMatrix;
uniform vec3 LightPositions[30];  // eye space (pond)

varying vec3 objPos;    // object space: the grain follows the object, long axis z
varying vec3 ecPos;     // eye space
varying vec3 ecNormal;  // eye space
varying vec4 shadowCoord;
varying vec3 vertexLight;  // the pond's moving lights, summed per vertex
varying vec3 moonLight;    // the pond's moonlit sky and cool fill, per vertex

vec4 torchShadowCoord(vec4 worldPos, mat4 lightLookAt);

void main() {
    objPos = gl_Vertex.xyz;
    vec4 ec;
    vec3 n = gl_NormalMatrix * gl_Normal;
    if (UseShadowMap == 1) {
        vec4 world = gl_ModelViewMatrix * gl_Vertex;
        ec = EyeLookAtMatrix * world;
        n = mat3(EyeLookAtMatrix[0].xyz, EyeLookAtMatrix[1].xyz, EyeLookAtMatrix[2].xyz) * n;
        shadowCoord = torchShadowCoord(world, LightLookAtMatrix);
    } else {
        ec = gl_ModelViewMatrix * gl_Vertex;
        shadowCoord = vec4(0.0);
    }
    ecPos = ec.xyz;
    ecNormal = n;
    // The pond: the moonlit sky from above, a cool fill from light 0's side and the thirty
    // moving lights, summed per vertex (cheap enough for a software renderer drawing the jetty
    // three times). Eye-space y stands for up: the pond's camera looks only a little down.
    vertexLight = vec3(0.0);
    moonLight = vec3(0.0);
    if (UseSingleLightSource == 0) {
        vec3 nn = normalize(n);
        float fill = max(dot(nn, normalize(gl_LightSource[0].position.xyz - ec.xyz)), 0.0);
        float sum = 0.0;
        for (int i = 0; i < 30; i++) {
            vec3 l = LightPositions[i] - ec.xyz;
            float d2 = dot(l, l);
            sum += max(dot(nn, l), 0.0) * inversesqrt(d2 + 1e-6) / (1.0 + 1.5 * d2);
        }
        moonLight = vec3(0.2, 0.23, 0.32) * (0.65 + 0.35 * nn.y) + vec3(0.25, 0.28, 0.38) * fill;
        vertexLight = gl_LightSource[0].diffuse.rgb * sum;
    }
    gl_Position = gl_ProjectionMatrix * ec;
}
