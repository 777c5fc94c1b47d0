// Fuzz target: the label-code decoder, and the power-of-two texture size of a label's pixel size.
#include <cstring>
#include <string>

#include "FuzzInput.h"
#include "render/LabelCode.h"
#include "render/PotSize.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string code(reinterpret_cast<const char*>(data), size);
    const lbl::LabelCode d = lbl::decodeLabelCode(code);
    fuzz::require(d.text == (size < 2 ? std::string() : code.substr(2)), "text follows the two code characters");
    fuzz::require(d.sans == (size >= 2 && code[0] == 's'), "s selects the sans font");

    // The first eight bytes, read as a width and a height, size a texture for them.
    if (size >= 8) {
        int wh[2];
        std::memcpy(wh, data, sizeof wh);
        for (int n : wh) {
            const int pot = render::nextPowerOfTwo(n);
            fuzz::require(pot == 0 ? n > render::kLargestPowerOfTwo : pot >= n && (pot & (pot - 1)) == 0,
                          "a power of two not below n, or 0 when none fits");
        }
        float rect[4];
        render::coverageRect(wh[0], wh[1], rect);
    }
    return 0;
}
