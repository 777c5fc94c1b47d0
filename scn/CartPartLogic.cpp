// CartPartLogic: the cart's parts by name, their materials and draw order.
#include "scn/CartPartLogic.h"

#include <cctype>
#include <initializer_list>

namespace scn {

namespace {

// The name's first word in lower case.
std::string firstWord(const std::string& name) {
    std::string word;
    for (char c : name) {
        // The cast comes first because isdigit and tolower take values of unsigned char.
        const unsigned char u = static_cast<unsigned char>(c);
        // "Wheel_01" gives "wheel"; a name that starts with a digit gives an empty word, which
        // becomes the trough.
        if (c == '.' || c == '_' || c == '-' || c == ' ' || std::isdigit(u)) break;
        word += static_cast<char>(std::tolower(u));
    }
    return word;
}

// Exact match; word is already lower case.
bool oneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

}  // namespace

CartPartKind cartPartNamed(const std::string& name) {
    const std::string word = firstWord(name);
    if (oneOf(word, {"ore", "load"})) return CartPartKind::Ore;
    if (oneOf(word, {"wheels", "wheel", "wheelset", "wheelsets", "axle", "cylinder"}))
        return CartPartKind::Wheels;
    return CartPartKind::Trough;
}

const CartMaterial& cartMaterial(const TunnelLook& look, CartPartKind part) {
    switch (part) {
        case CartPartKind::Ore: return look.ore;
        case CartPartKind::Wheels: return look.wheels;
        // Trough, and any value outside the three, falls through to the return below.
        case CartPartKind::Trough: break;
    }
    return look.trough;
}

std::vector<size_t> cartDrawOrder(const std::vector<std::string>& names) {
    std::vector<size_t> order;
    // Each index lands in exactly one pass; names {"Trough", "Ore.1", "Axle"} give {1, 0, 2}.
    for (int pass = 0; pass < 2; ++pass)  // the ore, then the rest
        for (size_t i = 0; i < names.size(); ++i)
            if ((cartPartNamed(names[i]) == CartPartKind::Ore) == (pass == 0)) order.push_back(i);
    return order;
}

}  // namespace scn
