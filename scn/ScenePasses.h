// ScenePasses: a scene's passes as a list of values: each names itself, declares its GL state and
// what it draws with (render::PassInputs, made from the scene as update left it), and draws.
#pragma once
#include <cstddef>

#include "render/GlState.h"
#include "render/RenderTarget.h"
#include "render/ScaledFrame.h"

namespace scn {

// The map a pass draws into instead of the frame: its render target, or where that is empty the
// window, copied afterwards into texture (bound on unit; format as copyWindowToTexture takes it;
// size in pixels, kept up to date by the copy).
struct MapTarget {
    const RenderTarget* target;
    TextureUnit unit;
    GLuint texture;
    GLint format;
    int* size;
};

template <class S>
struct ScenePass {
    const char* name;
    render::DrawState state;
    render::PassInputs (*inputs)(const S& scene);  // nullptr: the fixed pipeline, no texture
    void (*draw)(S& scene);
    MapTarget (*target)(S& scene) = nullptr;       // nullptr: the frame
    bool (*when)(const S& scene) = nullptr;        // whether it is drawn; nullptr: every frame
};

// The draw of a full-screen pass (a vignette, a grade): one quad over the frame, whatever the
// scene; its program does the work.
template <class S>
void fullScreen(S&) {
    render::drawFullScreen();
}

// Opens each pass in order with its state and inputs, begins its map's target where it has one,
// draws it, finishes the map (a map drawn in the window is copied, and the window cleared whole
// after it) and closes the pass.
template <class S, std::size_t N>
void drawPasses(S& scene, const ScenePass<S> (&passes)[N]) {
    for (const ScenePass<S>& p : passes) {
        if (p.when && !p.when(scene)) continue;
        const render::Pass pass(p.name, p.state, p.inputs ? p.inputs(scene) : render::PassInputs());
        if (!p.target) {
            p.draw(scene);
            continue;
        }
        const MapTarget map = p.target(scene);
        if (map.target->framebuffer != 0) beginTarget(*map.target);
        p.draw(scene);
        if (finishMap(*map.target, map.unit, map.texture, map.format, map.size)) {
            render::apply(render::DrawState());  // colour too: the window is cleared whole
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        }
    }
}

}  // namespace scn
