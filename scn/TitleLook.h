// TitleLook: how the title scene looks: the box's wood and the light on it. Pure data; the
// scene's passes read it.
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
};

}  // namespace scn
