// CartPartLogic: the cart's shading table and draw order.
#include "scn/CartPartLogic.h"

#include <cctype>
#include <initializer_list>

namespace scn {

namespace {

const CartPart kTrough = {"trough", {0.1f, 0.08f, 0.06f, 1.0f}, 0.4f, CartSheen::Metal};    // dark steel, polished
const CartPart kOre = {"ore", {0.32f, 0.22f, 0.15f, 1.0f}, 0.12f, CartSheen::Metal};        // red-brown iron ore, dull
const CartPart kWheels = {"wheels", {0.1f, 0.08f, 0.06f, 1.0f}, 0.1f, CartSheen::PointyMetal};  // dark steel, worn

// The name's first word in lower case.
std::string firstWord(const std::string& name) {
    std::string word;
    for (char c : name) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (c == '.' || c == '_' || c == '-' || c == ' ' || std::isdigit(u)) break;
        word += static_cast<char>(std::tolower(u));
    }
    return word;
}

bool oneOf(const std::string& word, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (word == w) return true;
    return false;
}

}  // namespace

const CartPart& cartPartNamed(const std::string& name) {
    const std::string word = firstWord(name);
    if (oneOf(word, {"ore", "load"})) return kOre;
    if (oneOf(word, {"wheels", "wheel", "wheelset", "wheelsets", "axle", "cylinder"})) return kWheels;
    return kTrough;
}

std::vector<size_t> cartDrawOrder(const std::vector<std::string>& names) {
    std::vector<size_t> order;
    for (int pass = 0; pass < 2; ++pass)  // the ore, then the rest
        for (size_t i = 0; i < names.size(); ++i)
            if ((&cartPartNamed(names[i]) == &kOre) == (pass == 0)) order.push_back(i);
    return order;
}

}  // namespace scn
