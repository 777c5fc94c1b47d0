#version 110
// wagon-trough.frag: dark weathered steel: the metal picture reflected from the cube map and
// mixed over the base colour, in warm torchlight with a hard highlight and a firelit sheen.

uniform vec4 BaseColor;     // rusty dark steel
uniform samplerCube EnvMap; // the metal picture on all faces
uniform float Mix;          // share of the reflection (trough 0.4, wheels 0.1)

varying vec3 reflection;
varying vec4 torchLight;
varying float glint;

const vec3 kTorchTint = vec3(1.0, 0.6, 0.28);
const vec3 kAmbient = vec3(0.07, 0.07, 0.085);

void main() {
    vec3 env = textureCube(EnvMap, reflection).rgb;
    vec3 steel = mix(BaseColor.rgb, env, Mix);
    // Diffuse torchlight, the torch's glow mirrored by the polished parts, and its highlight.
    vec3 light = kAmbient + (3.5 * torchLight.rgb + (1.5 * Mix * torchLight.a)) * kTorchTint;
    vec3 colour = steel * light * gl_LightSource[0].diffuse.rgb
                  + ((0.3 + 2.0 * Mix) * glint) * kTorchTint
                  + env * (0.1 * Mix);  // the dim tunnel mirrored in the steel
    gl_FragColor = vec4(colour, BaseColor.a);
}
