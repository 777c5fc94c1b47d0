// GlState: the one cache of the GL state the demo's passes change. A pass declares the state it
// draws with in one line; apply sets only what differs from what the cache knows is set, and
// textures and programs are bound through the same cache.
#pragma once
#include <GL/glew.h>

#include "render/GlCheck.h"
#include "render/PassInputs.h"
#include "render/TextureUnits.h"

namespace render {

enum class Cull : unsigned char { Off, Back, Front };  // which faces are not drawn
// Alpha: src alpha, one minus src alpha (the one blend function between passes); Add: one, one.
enum class Blend : unsigned char { Off, Alpha, Add };

// The state a pass draws with. The default is the state between passes: depth test and depth
// writes on, every colour written, no culling, no blending, no fixed-pipeline texturing.
struct DrawState {
    bool depthTest = true;
    bool depthWrite = true;
    bool colourWrite = true;
    Cull cull = Cull::Off;
    Blend blend = Blend::Off;
    bool texture2D = false;  // fixed-pipeline texturing on the overlay unit (labels, the moon)

    // One-line declarations: DrawState().culling(Cull::Back).blended().
    DrawState& culling(Cull c) { cull = c; return *this; }
    DrawState& blended() { blend = Blend::Alpha; return *this; }
    DrawState& added() { blend = Blend::Add; return *this; }
    DrawState& noDepthTest() { depthTest = false; return *this; }
    DrawState& noDepthWrite() { depthWrite = false; return *this; }
    DrawState& depthOnly() { colourWrite = false; return *this; }
    DrawState& textured() { texture2D = true; return *this; }
};

// Sets the GL state to the defaults above, and what the cache knows to match (main thread, once
// the context exists, and after anything that changed the state behind the cache's back).
void resetState();
// Sets what differs between the cache and s.
void apply(const DrawState& s);
// The state last applied.
const DrawState& currentState();

// Makes unit the active texture unit (skipped when it is).
void activeUnit(TextureUnit unit);
// The active texture unit.
TextureUnit currentUnit();
// Binds texture to target (GL_TEXTURE_2D or GL_TEXTURE_CUBE_MAP) on unit, which stays active.
void bind(TextureUnit unit, GLenum target, GLuint texture);
// Binds texture to target on the active unit.
void bindHere(GLenum target, GLuint texture);
// Deletes a texture and forgets it wherever the cache had it bound (GL binds 0 there).
void deleteTexture(GLuint texture);
// Makes program current (0: the fixed pipeline).
void useProgram(GLuint program);
// Sets the current colour (RGBA) the fixed pipeline draws vertices with; white opaque between
// passes.
void setColour(const float rgba[4]);

// A pass: on construction applies its state and binds its inputs (program, textures on their
// units, uniform values, colour; render/PassInputs.h); on destruction applies the state it found
// again, with the program, the active unit, the textures and the colour it found, so that a pass
// leaves the state as it found it and draws with nothing but what it declares. In the GL check
// mode (render/GlCheck.h) it also unbinds, while it is open, every unit but the overlay's that it
// does not declare (what it reads without declaring comes out black), and reports GL errors, any
// state left changed, and any disagreement between the cache and GL (a raw GL call behind the
// cache's back). Passes nest; debug builds assert that a pass ends before the one it opened in.
class Pass {
public:
    explicit Pass(const char* name, const DrawState& state = DrawState(),
                  const PassInputs& inputs = PassInputs());
    ~Pass();
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

private:
    CheckedPass check_;  // first made, last undone: it sees the state before and after
    const char* name_;
    DrawState found_;
    int foundUnit_;
    GLuint foundProgram_;
    GLuint found2D_[8];    // each unit's textures when the pass opened
    GLuint foundCube_[8];
    float foundColour_[4];
    int depth_;            // passes open around this one
};

}  // namespace render
