// Label text codes: what font, colour and text a label is rendered with.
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

}  // namespace lbl
