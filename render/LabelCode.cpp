// Label text codes and the table of the demo's 45 label texts.
#include "render/LabelCode.h"

namespace lbl {

LabelCode decodeLabelCode(const std::string& code) {
    LabelCode out;
    if (code.size() < 2) return out;
    out.sans = code[0] == 's';
    switch (code[1]) {
    case '0': out.r = 255; out.g = 255; out.b = 255; break;
    case '1': out.r = 255; out.g = 200; out.b = 0; break;
    case '2': out.r = 40; out.g = 20; out.b = 0; break;
    default: out.r = 255; out.g = 0; out.b = 0; break;
    }
    out.text = code.substr(2);
    return out;
}

const char* const kLabelTexts[45] = {
    "s1Nimbrel",  // 0: the title picture, not rendered from text
    "m1i> random table init done",
    "m1i> audio init done",
    "m1i> scene 0 init done",
    "m1i> scene 1 init done",
    "m1i> scene 2 init done",
    "m1i> scene 3 init done",
    "m1i> +++++READY TO GO +++++",
    "m1i> ",
    "m1i> ",
    "s2 ",
    // 11..19: the pairs the title box turns up, one pair per spin.
    "s2Nimbrel",
    "s2a real-time demo",
    "s2in four scenes:",
    "s2title, mine tunnel,",
    "s2a night at the pond",
    "s2and the credits",
    "s2made with C++ and GLSL",
    "s2jump to scenes",
    "s2keys F1 F2 F3",
    // 20..44: the credits.
    "s1PROGRAMMING LANGUAGE",
    "s1C++",
    "s1 ",
    "s1DEVELOPMENT ENVIRONMENT",
    "s1Debian GNU/Linux 12",
    "s1CMake",
    "s1GCC 12",
    "s1 ",
    "s1LIBRARIES",
    "s1GLUT (3D functions)",
    "s1GLEW (C shader functions for GLSL)",
    "s1ILUT (image loading)",
    "s1SDL* (video, audio, font)",
    "s1COLLADA14DOM (model loading)",
    "s1ITPP (equation sys. solver for cubic spline calc)",
    "s1BOOST* (init thread)",
    "s1 ",
    "s1SHADER EFFECTS (GLSL)",
    "s1wood (parameterized 3d texture)",
    "s1mine wagon (cubemapped surface)",
    "s1torch fire (distortion & transparency)",
    "s1water (waves+cubemap+reflection+lightmap+shadowmap)",
    "s1nimbrel (distortion & transparency)",
    "s1Velmo's nimbrel face (intensity mapping)",
    "s1 ",
};

}  // namespace lbl
