// The GL state cache: enables, masks, cull face, blend function, texture bindings, program.
#include "render/GlState.h"

#include <cassert>
#include <cmath>
#include <string>

#include "core/Console.h"

namespace render {

namespace {

// The same eight units GlCheck captures. The cache, resetState, passes and the disagreement check
// all loop over them.
constexpr int kUnits = 8;  // units 0..7 (render/TextureUnits.h)

// What the code believes GL holds. Every setter compares against it and skips the GL call on a
// match, so a GL change made without it leaves it stale until resetState.
struct Cache {
    DrawState state;
    int unit = 0;
    GLuint texture2D[kUnits] = {};
    GLuint cubeMap[kUnits] = {};
    GLuint program = 0;
    float colour[4] = {1.f, 1.f, 1.f, 1.f};
};

// Each Pass constructor increments it and its destructor decrements it. A pass keeps its own index
// to assert that passes close innermost first.
int openPasses = 0;  // passes open now, outermost first

Cache cache;

void enable(GLenum cap, bool on) {
    if (on) glEnable(cap);
    else glDisable(cap);
}

// Culling on or off; off, the mode rests at GL_BACK.
void setCull(Cull c) {
    glCullFace(c == Cull::Front ? GL_FRONT : GL_BACK);
    enable(GL_CULL_FACE, c != Cull::Off);
}

void setColourWrite(bool on) {
    const GLboolean b = on ? GL_TRUE : GL_FALSE;
    glColorMask(b, b, b, b);
}

// Any target other than GL_TEXTURE_CUBE_MAP is cached in the 2D slot.
GLuint& slot(int unit, GLenum target) {
    return target == GL_TEXTURE_CUBE_MAP ? cache.cubeMap[unit] : cache.texture2D[unit];
}

// What the cache believes against what GL holds; "" when they agree. Check mode only: every
// query is a round trip into the driver.
std::string cacheDisagreements() {
    std::string text;
    // Compares as long so that booleans, enums and names share one form. Each mismatch appends
    // "what cached X, set Y".
    auto expect = [&text](const char* what, long cached, long actual) {
        if (cached != actual)
            text += (text.empty() ? "" : "; ") + std::string(what) + " cached " +
                    std::to_string(cached) + ", set " + std::to_string(actual);
    };
    auto integer = [](GLenum name) {
        GLint v = 0;
        glGetIntegerv(name, &v);
        return static_cast<long>(v);
    };
    const DrawState& s = cache.state;
    expect("depth test", s.depthTest, glIsEnabled(GL_DEPTH_TEST));
    expect("depth mask", s.depthWrite, integer(GL_DEPTH_WRITEMASK));
    GLboolean mask[4];
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    expect("colour mask", s.colourWrite, mask[0] && mask[1] && mask[2] && mask[3]);
    expect("culling", s.cull != Cull::Off, glIsEnabled(GL_CULL_FACE));
    // With culling off the cache still expects GL_BACK, the mode setCull and apply leave in that
    // case.
    expect("cull face", s.cull == Cull::Front ? GL_FRONT : GL_BACK, integer(GL_CULL_FACE_MODE));
    expect("blending", s.blend != Blend::Off, glIsEnabled(GL_BLEND));
    // Only the source factor is checked: off and alpha blending both expect GL_SRC_ALPHA, and
    // adding expects GL_ONE.
    expect("blend source", s.blend == Blend::Add ? GL_ONE : GL_SRC_ALPHA, integer(GL_BLEND_SRC));
    expect("active unit", cache.unit, integer(GL_ACTIVE_TEXTURE) - GL_TEXTURE0);
    expect("program", cache.program, integer(GL_CURRENT_PROGRAM));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    // Compared in thousandths so that float storage in GL does not count as a disagreement; 0.5
    // becomes 500.
    for (int k = 0; k < 4; ++k)
        expect("current colour (per mille)", std::lround(cache.colour[k] * 1000.f),
               std::lround(colour[k] * 1000.f));
    for (int u = 0; u < kUnits; ++u) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        expect(("unit " + std::to_string(u) + " 2D texture").c_str(), cache.texture2D[u],
               integer(GL_TEXTURE_BINDING_2D));
        expect(("unit " + std::to_string(u) + " cube map").c_str(), cache.cubeMap[u],
               integer(GL_TEXTURE_BINDING_CUBE_MAP));
        // Texturing is cached only for the overlay unit, the one unit apply toggles it on.
        if (u == kUnitOverlay) expect("overlay texturing", s.texture2D, glIsEnabled(GL_TEXTURE_2D));
    }
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(cache.unit));
    return text;
}

}  // namespace

// Writes every cached item to GL without comparing, then rebuilds the cache to match. The result
// holds whatever GL held before.
void resetState() {
    const DrawState d;
    enable(GL_DEPTH_TEST, d.depthTest);
    glDepthFunc(GL_LESS);
    glDepthMask(d.depthWrite ? GL_TRUE : GL_FALSE);
    setColourWrite(d.colourWrite);
    setCull(d.cull);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);  // the one blend function
    enable(GL_BLEND, d.blend != Blend::Off);
    glDisable(GL_LIGHTING);  // every lit surface is lit by its program
    // Walks downward so that unit 0 is active at the end, matching the fresh cache's unit.
    for (int u = kUnits - 1; u >= 0; --u) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u));
        glDisable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindTexture(GL_TEXTURE_CUBE_MAP, 0);
    }
    glUseProgram(0);
    glColor4f(1.f, 1.f, 1.f, 1.f);
    cache = Cache();
    cache.state = d;
}

// Issues GL calls only for fields that differ from the cache, then takes s whole.
void apply(const DrawState& s) {
    DrawState& c = cache.state;
    if (s.depthTest != c.depthTest) enable(GL_DEPTH_TEST, s.depthTest);
    if (s.depthWrite != c.depthWrite) glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.colourWrite != c.colourWrite) setColourWrite(s.colourWrite);
    if (s.cull != c.cull) {
        if (s.cull == Cull::Off) {
            glDisable(GL_CULL_FACE);
            // Keeps the rule that the mode rests at GL_BACK while culling is off.
            if (c.cull == Cull::Front) glCullFace(GL_BACK);  // off, the mode rests at back
        } else if (c.cull == Cull::Off) {
            setCull(s.cull);
        } else {
            glCullFace(s.cull == Cull::Back ? GL_BACK : GL_FRONT);
        }
    }
    if (s.blend != c.blend) {
        // The function is the one of alpha blending except while adding.
        if (s.blend == Blend::Add || c.blend == Blend::Add) {
            const bool add = s.blend == Blend::Add;
            glBlendFunc(add ? GL_ONE : GL_SRC_ALPHA, add ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        }
        enable(GL_BLEND, s.blend != Blend::Off);
    }
    if (s.texture2D != c.texture2D) {
        // Switches to the overlay unit through the cache and leaves it active.
        activeUnit(kUnitOverlay);
        enable(GL_TEXTURE_2D, s.texture2D);
    }
    c = s;
}

const DrawState& currentState() { return cache.state; }

void activeUnit(TextureUnit unit) {
    if (unit == cache.unit) return;
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    cache.unit = unit;
}

TextureUnit currentUnit() { return static_cast<TextureUnit>(cache.unit); }

void bind(TextureUnit unit, GLenum target, GLuint texture) {
    activeUnit(unit);
    bindHere(target, texture);
}

void bindHere(GLenum target, GLuint texture) {
    // Binds on whichever unit the cache holds as active, so callers select the unit first, as bind
    // does.
    GLuint& bound = slot(cache.unit, target);
    if (bound == texture) return;
    glBindTexture(target, texture);
    bound = texture;
}

// Zero is ignored. The deleted name is cleared from every cached slot, because GL reverts a
// deleted bound texture to 0 and a later bind of a reused name must not be skipped.
void deleteTexture(GLuint texture) {
    if (texture == 0) return;
    glDeleteTextures(1, &texture);
    for (int u = 0; u < kUnits; ++u) {
        if (cache.texture2D[u] == texture) cache.texture2D[u] = 0;
        if (cache.cubeMap[u] == texture) cache.cubeMap[u] = 0;
    }
}

void useProgram(GLuint program) {
    if (program == cache.program) return;
    glUseProgram(program);
    cache.program = program;
}

void setColour(const float rgba[4]) {
    float* c = cache.colour;
    // Exact float comparison; any differing component re-sends all four.
    if (c[0] == rgba[0] && c[1] == rgba[1] && c[2] == rgba[2] && c[3] == rgba[3]) return;
    glColor4f(rgba[0], rgba[1], rgba[2], rgba[3]);
    for (int k = 0; k < 4; ++k) c[k] = rgba[k];
}

// Records everything the destructor restores before applying state. An inner pass therefore hands
// back the outer pass's state, and depth_ takes this pass's nesting index.
Pass::Pass(const char* name, const DrawState& state, const PassInputs& inputs)
    : check_(name),
      name_(name),
      found_(cache.state),
      foundUnit_(cache.unit),
      foundProgram_(cache.program),
      depth_(openPasses++) {
    for (int u = 0; u < kUnits; ++u) {
        found2D_[u] = cache.texture2D[u];
        foundCube_[u] = cache.cubeMap[u];
    }
    for (int k = 0; k < 4; ++k) foundColour_[k] = cache.colour[k];
    apply(state);
    // In check mode, units that the inputs do not declare are unbound, except the overlay unit, so
    // during the pass only declared textures are bound on them.
    if (glChecking()) {
        for (int u = 0; u < kUnits; ++u) {
            const TextureUnit unit = static_cast<TextureUnit>(u);
            if (unit == kUnitOverlay || inputs.declaresUnit(unit)) continue;
            bind(unit, GL_TEXTURE_2D, 0);
            bind(unit, GL_TEXTURE_CUBE_MAP, 0);
        }
    }
    // Inputs are bound last so that the unbinding above cannot undo them.
    inputs.bind();
}

// Restores state, program, the bindings from unit 7 down, and colour, and only then the unit
// found. The binds' unit switches therefore cannot leave the wrong unit active.
Pass::~Pass() {
    assert(openPasses == depth_ + 1 && "a pass ended while one opened inside it was still open");
    --openPasses;
    apply(found_);
    useProgram(foundProgram_);
    for (int u = kUnits - 1; u >= 0; --u) {
        const TextureUnit unit = static_cast<TextureUnit>(u);
        if (cache.texture2D[u] != found2D_[u]) bind(unit, GL_TEXTURE_2D, found2D_[u]);
        if (cache.cubeMap[u] != foundCube_[u]) bind(unit, GL_TEXTURE_CUBE_MAP, foundCube_[u]);
    }
    setColour(foundColour_);
    activeUnit(static_cast<TextureUnit>(foundUnit_));
    // check_ is a member and is destroyed after this body, so its state comparison sees the state
    // already restored.
    if (glChecking()) {
        const std::string out = cacheDisagreements();
        if (!out.empty()) core::warn("%s: the GL state cache is out of step: %s", name_, out.c_str());
    }
}

}  // namespace render
