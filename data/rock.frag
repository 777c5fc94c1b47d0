#version 110
// rock.frag: dark rock from the wall picture, lit only by the torch (light 0, falloff
// 1 / (1 + d^2)), darkened where a cart shadows the torch, fading into black fog.

uniform sampler2D Texture;         // the rock picture (nearest, clamped: tiled here)
uniform sampler2DShadow ShadowMap; // the carts' depth as the torch sees them

varying vec2 rockUv;
varying vec3 toLight;
varying vec3 ecNormal;
varying vec4 shadowCoord;
varying vec2 shade;

const vec3 kTorch = vec3(5.0, 2.7, 1.1);  // white light 0 as firelight
const vec3 kAmbient = vec3(0.10, 0.085, 0.09);

void main() {
    float d2 = dot(toLight, toLight);
    float light = max(dot(ecNormal, toLight), 0.0) * inversesqrt(d2) / (1.0 + d2);
    // Only surfaces the torch reaches look into the shadow map.
    if (light > 0.004 && shadowCoord.w > 0.0)
        light *= mix(0.15, 1.0, shadow2DProj(ShadowMap, shadowCoord).r);
    vec3 rock = texture2D(Texture, fract(rockUv)).rgb * shade.x;
    gl_FragColor = vec4(rock * (kAmbient + light * kTorch * gl_LightSource[0].diffuse.rgb)
                        * shade.y, 1.0);
}
