#version 110
// rock.vert: places the tunnel's rock walls. The model-view matrix holds only the segment's
// model transform (path frame and prop base); the camera comes from EyeLookAtMatrix and the
// torch's view from LightLookAtMatrix. Texture coordinates come from the surface position.

uniform vec4 LightPosition;  // the scene's light, eye space

uniform mat4 EyeLookAtMatrix;
uniform mat4 LightLookAtMatrix;
uniform float FogDensity;

varying vec2 rockUv;       // box-mapped picture coordinates
varying vec3 toLight;      // eye space, surface to the light
varying vec3 ecPos;        // eye space
varying vec3 worldPos;     // world space
varying vec3 ecNormal;     // eye space, towards the viewer's side
varying vec4 shadowCoord;  // torch shadow-map coordinates
varying vec2 shade;        // x: slab brightness of this segment, y: fog factor
varying vec3 gradU;        // eye space: how fast the picture's u grows along each axis
varying vec3 gradV;        // and its v

vec4 torchShadowCoord(vec4 worldPos, mat4 lightLookAt);
float fogFactor(float dist, float begin, float density);
float hash13(vec3 p);

void main() {
    // Box mapping in the segment's own frame: each quad is projected along its normal's major
    // axis (one picture repeat per 1.6 prop units); the segment's place on the track shifts the
    // picture and its brightness, so neighbouring slabs differ.
    vec3 p = gl_Vertex.xyz;
    vec3 an = abs(gl_Normal);
    vec2 uv = an.z >= an.y ? p.xy : p.xz;
    vec3 origin = floor(gl_ModelViewMatrix[3].xyz * 4.0);
    float slab = hash13(origin + gl_Normal * 7.0);
    rockUv = uv * 0.625 + vec2(slab, fract(slab * 7.31));

    vec4 world = gl_ModelViewMatrix * gl_Vertex;
    vec4 ec = EyeLookAtMatrix * world;
    vec3 worldNormal = mat3(gl_ModelViewMatrix[0].xyz, gl_ModelViewMatrix[1].xyz,
                            gl_ModelViewMatrix[2].xyz) * gl_Normal;
    vec3 n = normalize(mat3(EyeLookAtMatrix[0].xyz, EyeLookAtMatrix[1].xyz,
                            EyeLookAtMatrix[2].xyz) * worldNormal);
    ecNormal = dot(n, ec.xyz) > 0.0 ? -n : n;
    // The picture's axes on the wall: u along the segment's x, v along its y or z, 0.625 repeats
    // a unit; a unit of the segment is |axis| world units (its frame turns and scales evenly).
    mat3 eye = mat3(EyeLookAtMatrix[0].xyz, EyeLookAtMatrix[1].xyz, EyeLookAtMatrix[2].xyz);
    vec3 axisU = gl_ModelViewMatrix[0].xyz;
    vec3 axisV = an.z >= an.y ? gl_ModelViewMatrix[1].xyz : gl_ModelViewMatrix[2].xyz;
    gradU = eye * axisU * (0.625 / dot(axisU, axisU));
    gradV = eye * axisV * (0.625 / dot(axisV, axisV));
    toLight = LightPosition.xyz - ec.xyz;
    ecPos = ec.xyz;
    worldPos = world.xyz;
    shadowCoord = torchShadowCoord(world, LightLookAtMatrix);
    shade = vec2(0.6 + 0.8 * slab, fogFactor(length(ec.xyz), 0.0, FogDensity));
    gl_Position = gl_ProjectionMatrix * ec;
}
