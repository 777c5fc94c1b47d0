// TitleLook: how the title scene looks: the night behind it, the box's wood and the light on it.
// Pure data; the scene's passes read it.
#pragma once
#include "scn/WoodLook.h"

namespace scn {

struct TitleLook {
    WoodLook wood;
    float ambient[3] = {0.18f, 0.16f, 0.2f};    // light on the box from everywhere, a little cool
    float lightPosition[4] = {0.f, 0.f, 1.f, 1.f};  // eye space: at the viewer
    float lightColour[3] = {1.f, 1.f, 1.f};
    float lightAttenuation[3] = {1.f, 0.f, 0.f};   // constant, linear, quadratic: none
    float fogBegin = 0.f, fogDensity = 0.f;    // eye units; no fog

    // The night behind the logo and the box (title-sky.frag): night blue along the top row at the
    // frame's middle, fading to black between skyFade[0] and skyFade[1] of the frame's height
    // from the top, with an ordered dither of skyDither's swing (colour units, 0..1).
    float skyTop[3] = {0.02f, 0.041f, 0.108f};
    float skyFade[2] = {0.f, 0.78f};
    float skyDither = 1.f / 255.f;
};

}  // namespace scn
