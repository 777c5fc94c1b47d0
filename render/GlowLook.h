// GlowLook: how a scene's lights bloom into the air around them: the bright parts of its 3D
// picture, blurred and added back when the frame is shown (render/FrameGlow.h). Pure data, part
// of a scene's look; the defaults are no glow.
#pragma once

namespace render {

struct GlowLook {
    // Brightness is a pixel's largest channel (0..1). Below threshold - knee nothing glows; the
    // glow rises softly through the knee and from threshold + knee on keeps brightness - threshold.
    float threshold = 1.f;
    float knee = 0.f;
    float strength = 0.f;  // the blurred glow's share added to the picture; 0: no glow pass at all
    float radius = 0.f;    // its reach around a light (three deviations), a share of the height
};

}  // namespace render
