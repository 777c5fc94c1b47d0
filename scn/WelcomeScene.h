// WelcomeScene: the title picture gliding up, the loader's progress lines and the spinning wooden box,
// over the title's theme.
#pragma once
#include "cgy/TitleChoreography.h"
#include "core/SceneId.h"
#include "scn/BeamBuffer.h"
#include "scn/Scene.h"
#include "scn/SceneConfigLogic.h"
#include "scn/TitleLogic.h"
#include "render/PassInputs.h"
#include "scn/TitleLook.h"
#include "scn/WoodGrain.h"

namespace core { struct LoaderProgress; }

namespace scn {

// The title's wood program.
inline constexpr render::ProgramRef kTitleWood = render::programNamed("woodProgram");

class WelcomeScene : public Scene {
public:
    // firstLabel: the number of the box's first label (its blank; the pairs follow); loader: the
    // loader's progress the lines show, written by the loader thread.
    WelcomeScene(const TitleConfig& config, int firstLabel, const core::LoaderProgress& loader);
    // Loader thread, first of the scenes, right after the sound device opened: the theme. A
    // missing or damaged file gives one "w> " line and a silent title; never fails (always 0).
    int load(std::string& message) override;
    int initGL() override;  // the box's mesh
    // The theme starts again with the next update that finds it loaded.
    void start() override;
    // Spins the box once past 12 s, places the title picture, notes the loader's progress; starts
    // the theme at the title's clock once the loader has loaded it (titleThemeStartMs).
    void update(double previous, double now) override;
    void draw() override;
    // Halts the theme.
    void stop() override;
    // The box back at its first spin, as when the demo started.
    void rewind() override { box = BoxSpin(box.blankLabel); }

    const TitleConfig config;      // the theme's file; empty: a silent title
    cgy::TitleChoreography title;  // the picture's glide, starting 0.05 units (2.5 s) late
    BoxSpin box;                   // survives stop and start; rewind() sets it back
    TitleLook look;                // how it looks

    // The title picture's offset from the window's centre at the last update (overlay units,
    // y down).
    const cgy::Point& titleOffset() const { return titleAt_; }
    // Whether progress row `row` (0 .. kProgressRows - 1) showed at the last update.
    bool progressShown(int row) const { return progress_[row]; }

private:
    // The passes (their list in TitlePasses.cpp), with what each draws with.
    render::SceneLight light() const;
    render::PassInputs skyInputs() const;
    void drawSky() const;
    render::PassInputs boxInputs() const;
    void drawBox() const;
    void drawOverlay() const;

    const core::LoaderProgress& loader_;
    int music_ = -1;                  // the theme's handle, written by load; -1 none
    bool themeStarted_ = false;       // the theme started since the last start()
    double now_ = 0.0;                // scene clock of the last update, ms
    float camera_[16] = {};           // the view of the frame being drawn (eye 3 units back)
    cgy::Point titleAt_;              // the picture's offset from the centre, pixels
    bool progress_[kProgressRows] = {};  // loader started, audio opened, each scene loaded
    BeamBuffer boxMesh_;              // the box: a cube of edge 1, stretched when drawn
};

}  // namespace scn
