#version 110
// rock.frag: dark rock from the wall picture, lit only by the torch (light 0, falloff
// 1 / (1 + d^2)), darkened where a cart shadows the torch, fading into black fog.

uniform vec3 LightColour;    // the scene's light's colour

uniform sampler2D Texture;         // the rock picture (nearest, clamped: tiled and filtered here)
uniform sampler2DShadow ShadowMap; // the carts' depth as the torch sees them
uniform vec3 Ambient;              // the rock's share of the tunnel's ambient light

varying vec2 rockUv;
varying vec3 toLight;
varying vec3 ecNormal;
varying vec4 shadowCoord;
varying vec2 shade;

const vec3 kTorch = vec3(5.0, 2.7, 1.1);  // white light 0 as firelight
// The picture's texels per repeat (img/fels.jpg is 512 x 512) and its mean colour.
const float kPictureTexels = 512.0;
const vec3 kPictureMean = vec3(0.221, 0.204, 0.191);

// The picture filtered over the pixel: two nearest taps a quarter of the pixel's longer footprint
// either side of its centre, so texels about the pixel's size blend as they cover it, also on a
// wall seen at a slant. Where a pixel covers many texels two taps cannot stand for them all, so
// the result leans towards the picture's mean colour by as much as the texels' average over the
// footprint strays less from the mean than single texels do (the picture's contrast falls to
// half over some 20 texels).
vec3 rockPicture(vec2 uv) {
    vec2 dx = dFdx(uv);
    vec2 dy = dFdy(uv);
    vec2 major = dot(dx, dx) > dot(dy, dy) ? dx : dy;
    vec3 pair = texture2D(Texture, fract(uv - 0.25 * major)).rgb
              + texture2D(Texture, fract(uv + 0.25 * major)).rgb;
    // 1 / (1 + (texels across the footprint / 20)^2)
    float keep = 1.0 / (1.0 + dot(major, major) * (kPictureTexels * kPictureTexels / 400.0));
    return mix(kPictureMean, 0.5 * pair, keep);
}

void main() {
    float d2 = dot(toLight, toLight);
    float light = max(dot(ecNormal, toLight), 0.0) * inversesqrt(d2) / (1.0 + d2);
    // Only surfaces the torch reaches look into the shadow map.
    if (light > 0.004 && shadowCoord.w > 0.0)
        light *= mix(0.15, 1.0, shadow2DProj(ShadowMap, shadowCoord).r);
    vec3 rock = rockPicture(rockUv) * shade.x;
    gl_FragColor = vec4(rock * (Ambient + light * kTorch * LightColour)
                        * shade.y, 1.0);
}
