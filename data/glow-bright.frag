#version 110
// glow-bright.frag: the bright parts of the frame at a quarter of its size. Four bilinear taps a
// texel apart from the pixel's centre each average 2 x 2 texels: together the 4 x 4 under the
// pixel, so a light of a few pixels neither flickers nor drops out. A soft threshold keeps of a
// brightness b (the largest channel): nothing below Threshold - Knee, a share rising with the
// square through the knee, and b - Threshold beyond it (render/GlowLogic.h, glowKept).

uniform sampler2D Frame;
uniform vec2 TexelSize;  // one texel of Frame: 1 / its width, 1 / its height
uniform float Threshold;
uniform float Knee;

varying vec2 uv;

void main() {
    vec3 c = 0.25 * (texture2D(Frame, uv + vec2(-1.0, -1.0) * TexelSize).rgb +
                     texture2D(Frame, uv + vec2(1.0, -1.0) * TexelSize).rgb +
                     texture2D(Frame, uv + vec2(-1.0, 1.0) * TexelSize).rgb +
                     texture2D(Frame, uv + vec2(1.0, 1.0) * TexelSize).rgb);
    float b = max(max(c.r, c.g), max(c.b, 0.00001));
    float soft = clamp(b - Threshold + Knee, 0.0, 2.0 * Knee);
    soft = soft * soft / (4.0 * Knee + 0.00001);
    gl_FragColor = vec4(c * (max(soft, b - Threshold) / b), 1.0);
}
