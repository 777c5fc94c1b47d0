#version 110
// frame-edge.frag: shows a frame that was drawn without multisampling, with its edges smoothed.
// The luminance of four diagonal neighbours (each a bilinear average of four texels) gives the
// direction across an edge; the picture is averaged along the edge, where a staircase lies, and
// kept where that average leaves the neighbourhood's range of luminance (fine detail, a thin
// line). Flat areas are left as they are: along no direction nothing changes.

uniform sampler2D Frame;
uniform vec2 TexelSize;  // one texel of Frame: 1 / its width, 1 / its height

varying vec2 uv;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec3 centre = texture2D(Frame, uv).rgb;
    float nw = luma(texture2D(Frame, uv + vec2(-0.5, 0.5) * TexelSize).rgb);
    float ne = luma(texture2D(Frame, uv + vec2(0.5, 0.5) * TexelSize).rgb);
    float sw = luma(texture2D(Frame, uv + vec2(-0.5, -0.5) * TexelSize).rgb);
    float se = luma(texture2D(Frame, uv + vec2(0.5, -0.5) * TexelSize).rgb);
    float m = luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));

    // Along the edge: perpendicular to the luminance's slope, in texels, at most 4 long.
    vec2 along = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float damp = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    along = clamp(along / (min(abs(along.x), abs(along.y)) + damp), -4.0, 4.0) * TexelSize;

    vec3 near = 0.5 * (texture2D(Frame, uv - along * (1.0 / 6.0)).rgb +
                       texture2D(Frame, uv + along * (1.0 / 6.0)).rgb);
    vec3 far = 0.5 * near + 0.25 * (texture2D(Frame, uv - along * 0.5).rgb +
                                    texture2D(Frame, uv + along * 0.5).rgb);
    float f = luma(far);
    vec3 edge = (f < lo || f > hi) ? near : far;
    // Low contrast (noise, gentle gradients): the pixel as drawn.
    float contrast = smoothstep(0.03, 0.08, hi - lo);
    gl_FragColor = vec4(mix(centre, edge, contrast), 1.0);
}
