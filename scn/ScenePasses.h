// ScenePasses: a scene's passes as a list of values: each names itself, declares its GL state and
// what it draws with (render::PassInputs, made from the scene as update left it), and draws.
#pragma once
#include <cstddef>

#include "render/GlState.h"
#include "render/ScaledFrame.h"

namespace scn {

template <class S>
struct ScenePass {
    const char* name;
    render::DrawState state;
    render::PassInputs (*inputs)(const S& scene);  // nullptr: the fixed pipeline, no texture
    void (*draw)(S& scene);
};

// The draw of a full-screen pass (a vignette, a grade): one quad over the frame, whatever the
// scene; its program does the work.
template <class S>
void fullScreen(S&) {
    render::drawFullScreen();
}

// Opens each pass in order with its state and inputs, draws it and closes it.
template <class S, std::size_t N>
void drawPasses(S& scene, const ScenePass<S> (&passes)[N]) {
    for (const ScenePass<S>& p : passes) {
        const render::Pass pass(p.name, p.state, p.inputs ? p.inputs(scene) : render::PassInputs());
        p.draw(scene);
    }
}

}  // namespace scn
