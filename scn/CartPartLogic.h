// CartPartLogic: how each part of a mine cart is shaded, chosen by the part's node name, and the
// order the parts are drawn in; no GL.
#pragma once
#include <string>
#include <vector>

namespace scn {

// The cube map a part reflects.
enum class CartSheen { Metal, PointyMetal };

// The wagon program's inputs for one part.
struct CartPart {
    const char* kind;  // "trough", "ore" or "wheels"
    float base[4];     // BaseColor
    float mix;         // Mix: share of the reflection
    CartSheen sheen;
};

// The part a node of the cart model is, by its name: the word before the first '.', '_', '-',
// ' ' or digit, in any case: "ore" or "load" is the ore; "wheels", "wheel", "wheelset(s)",
// "axle" or "cylinder" the wheels; "trough" and any other name the trough's steel.
const CartPart& cartPartNamed(const std::string& name);

// The order to draw nodes named names in: the ore first, so that the trough's inner walls under
// it fail the depth test before they are shaded, then every other node in model order.
std::vector<size_t> cartDrawOrder(const std::vector<std::string>& names);

}  // namespace scn
