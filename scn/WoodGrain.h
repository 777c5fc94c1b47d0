// WoodGrain: hands the wood's look and a piece's grain to a wood program.
#pragma once
#include "render/ShaderRecipes.h"
#include "scn/WoodGrainLogic.h"
#include "scn/WoodLook.h"

namespace scn {

// Handles of the wood's colours "ConstantColor", "DiffuseColor" and its grain uniforms "Vr", "Fr",
// "Axy", "Fxy", "Pzz", "Fzz", "Arg" and "Frg" of a program with woodgrain.frag (woodProgram,
// woodNightProgram, grainBakeProgram).
struct WoodGrainUniforms {
    render::Vec3Uniform latewood, earlywood;
    render::FloatUniform vr, fr;
    render::Vec2Uniform axy, fxy, pzz, fzz, arg, frg;
};

// The grain uniforms of program (a constant expression). eachPiece false: the program takes a
// piece's own "Axy", "Pzz" and "Fzz" from its vertices, and their handles stay none.
constexpr WoodGrainUniforms woodGrainUniforms(render::ProgramRef program, bool eachPiece = true) {
    using render::uniformNamed;
    WoodGrainUniforms u;
    u.latewood = uniformNamed<render::Vec3Uniform>(program, "ConstantColor");
    u.earlywood = uniformNamed<render::Vec3Uniform>(program, "DiffuseColor");
    u.vr = uniformNamed<render::FloatUniform>(program, "Vr");
    u.fr = uniformNamed<render::FloatUniform>(program, "Fr");
    u.fxy = uniformNamed<render::Vec2Uniform>(program, "Fxy");
    if (eachPiece) {
        u.axy = uniformNamed<render::Vec2Uniform>(program, "Axy");
        u.pzz = uniformNamed<render::Vec2Uniform>(program, "Pzz");
        u.fzz = uniformNamed<render::Vec2Uniform>(program, "Fzz");
    }
    u.arg = uniformNamed<render::Vec2Uniform>(program, "Arg");
    u.frg = uniformNamed<render::Vec2Uniform>(program, "Frg");
    return u;
}

// Sets the wood's colours and pattern from look and a piece's grain through the handles (those of
// none set nothing), making their program current.
void setWoodGrainUniforms(const WoodGrainUniforms& u, const WoodLook& look, const WoodGrain& grain);

}  // namespace scn
