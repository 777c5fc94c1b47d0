#version 110
// frame-glow.frag: shows the frame with its glow added: the frame texel for texel, the glow (a
// quarter of its size, blurred) filtered linearly between its texels.

uniform sampler2D Frame;
uniform sampler2D Glow;

varying vec2 uv;

void main() {
    gl_FragColor = vec4(texture2D(Frame, uv).rgb + texture2D(Glow, uv).rgb, 1.0);
}
