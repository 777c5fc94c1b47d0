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

    // The box's wood and varnish (wood.frag). The key light, in the light's colour: its direction
    // (eye space, towards it: above the viewer and to the right) and strength.
    float keyLight[4] = {0.35f, 0.55f, 0.75f, 0.8f};
    // The wood's colour a little calmer than the grain paints it: saturation (1 as painted) and
    // brightness; and the share of the scene's own light (at the viewer) that fills the box.
    float woodTone[3] = {0.7f, 0.92f, 0.45f};
    float skyLight[3] = {0.10f, 0.13f, 0.22f};  // the night's light from above, on a face turned up
    float rim[3] = {0.45f, 0.6f, 1.0f};         // the night sky as the varnish mirrors it
    // The varnish: highlight strength, broad sheen strength, highlight sharpness (cosine power).
    float varnish[3] = {0.4f, 0.12f, 16.f};
    // The rounded edges' width along x, y, z of the box's own space (a cube of edge 1, drawn half
    // as thick as long, so z's width is half the others' for the same width on the box).
    float bevel[3] = {0.06f, 0.06f, 0.03f};
    // The pale plate under the labels on the box's front: half its length and height, its soft
    // edge (the box's own units), how pale (0 none .. 1).
    float labelPlate[4] = {0.44f, 0.40f, 0.05f, 0.8f};

    // The night behind the logo and the box (title-sky.frag): night blue along the top row at the
    // frame's middle, fading to black between skyFade[0] and skyFade[1] of the frame's height
    // from the top (the sky is drawn down to skyFade[1] only), with an ordered dither of
    // skyDither's swing (colour units, 0..1).
    float skyTop[3] = {0.02f, 0.041f, 0.108f};
    float skyFade[2] = {0.f, 0.7f};
    float skyDither = 1.f / 255.f;
};

}  // namespace scn
