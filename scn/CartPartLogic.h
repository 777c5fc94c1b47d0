// CartPartLogic: which part of a mine cart a model's node is, chosen by the node's name, its
// material in the tunnel's look, and the order the parts are drawn in; no GL.
#pragma once
#include <string>
#include <vector>

#include "scn/TunnelLook.h"

namespace scn {

enum class CartPartKind { Trough, Ore, Wheels };

// The part a node of the cart model is, by its name: the word before the first '.', '_', '-',
// ' ' or digit, in any case: "ore" or "load" is the ore; "wheels", "wheel", "wheelset(s)",
// "axle" or "cylinder" the wheels; "trough" and any other name the trough's steel.
CartPartKind cartPartNamed(const std::string& name);

// The part's material in look.
const CartMaterial& cartMaterial(const TunnelLook& look, CartPartKind part);

// The order to draw nodes named names in: the ore first, so that the trough's inner walls under
// it fail the depth test before they are shaded, then every other node in model order.
std::vector<size_t> cartDrawOrder(const std::vector<std::string>& names);

}  // namespace scn
