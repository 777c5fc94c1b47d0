// Label text codes: "<font><colour digit><UTF-8 text>", e.g. "s1LIBRARIES" (sans, gold).
#pragma once
#include <string>

namespace lbl {

struct LabelCode {
    bool sans = false;                      // 's' selects the sans font, anything else mono
    unsigned char r = 255, g = 255, b = 255;
    std::string text;                       // the text after the two code characters
};

// Decodes a label text code; colour digits: 0 white, 1 gold (255,200,0), 2 dark brown
// (40,20,0), 3..9 red. A code shorter than two characters gives mono white and no text.
LabelCode decodeLabelCode(const std::string& code);

}  // namespace lbl
