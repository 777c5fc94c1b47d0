// NimbrelScene: the night at the pond: jetty, water, the wisp, the dancing lights and the face.
#pragma once
#include <GL/glew.h>

#include <string>
#include <vector>

#include "music/NoteEvent.h"
#include "render/PassInputs.h"
#include "render/RenderTarget.h"
#include "render/ShaderRecipes.h"
#include "music/NoteQuery.h"
#include "scn/BeamBuffer.h"
#include "scn/PondFrameLogic.h"
#include "scn/PondGridLogic.h"
#include "scn/PondLook.h"
#include "scn/PondSpheres.h"
#include "scn/Scene.h"
#include "scn/SceneConfigLogic.h"
#include "scn/WoodGrain.h"

namespace cde {
class NimbrelObstacleMap;
}
namespace cgy {
class BlendChoreography;
class NimbrelCameraChoreography;
class SingleChoreography;
class DanceChoreography;
class SingerChoreography;
}  // namespace cgy

namespace scn {

// Handles of the pond's uniforms set every frame or every object.
struct PondUniforms {
    static constexpr render::ProgramRef kWood = render::programNamed("woodNightProgram");
    static constexpr render::ProgramRef kFlame = render::programNamed("nimbrelProgram");
    static constexpr render::ProgramRef kFace = render::programNamed("singerProgram");
    static constexpr render::ProgramRef kWater = render::programNamed("waterProgram");
    static constexpr render::ProgramRef kLightMap = render::programNamed("lightmapProgram");
    static constexpr render::ProgramRef kShadowMap = render::programNamed("shadowmapProgram");
    static constexpr render::ProgramRef kSky = render::programNamed("pondSkyProgram");
    // woodNightProgram (set once: the beams bring their own).
    WoodGrainUniforms jettyGrain = woodGrainUniforms(kWood, false);
    render::Vec3ArrayUniform jettyLights = render::uniformNamed<render::Vec3ArrayUniform>(kWood, "LightPositions");
    render::FloatUniform flamePhase = render::uniformNamed<render::FloatUniform>(kFlame, "Phase");
    render::IntUniform flameCore = render::uniformNamed<render::IntUniform>(kFlame, "Core");
    render::FloatUniform flameFrequency = render::uniformNamed<render::FloatUniform>(kFlame, "Frequency");
    render::FloatUniform flameDensity = render::uniformNamed<render::FloatUniform>(kFlame, "FlameDensity");
    render::FloatUniform flameRadius = render::uniformNamed<render::FloatUniform>(kFlame, "Radius");
    render::FloatUniform faceScale = render::uniformNamed<render::FloatUniform>(kFace, "Scale");
    render::FloatUniform faceOhFactor = render::uniformNamed<render::FloatUniform>(kFace, "OhFactor");
    render::Vec3ArrayUniform faceLights = render::uniformNamed<render::Vec3ArrayUniform>(kFace, "LightPositions");
    render::FloatUniform waterPhase = render::uniformNamed<render::FloatUniform>(kWater, "Phase");
    render::Vec3Uniform waterDisplacement = render::uniformNamed<render::Vec3Uniform>(kWater, "Displacement");
    render::Mat4Uniform waterEye = render::uniformNamed<render::Mat4Uniform>(kWater, "EyeLookAtMatrix");
    render::Mat4Uniform waterCubeMap = render::uniformNamed<render::Mat4Uniform>(kWater, "CubeMapMatrix");
    render::Vec4Uniform columnSize = render::uniformNamed<render::Vec4Uniform>(kLightMap, "Column");
    render::Vec3Uniform columnColour = render::uniformNamed<render::Vec3Uniform>(kLightMap, "Colour");
};

class NimbrelScene : public Scene {
public:
    explicit NimbrelScene(const PondConfig& config);
    // Deletes singer, dance, single, obstacle map, camera, blend (in this order) and the notes;
    // the music and the song belong to the sound.
    ~NimbrelScene() override;
    // Loader thread: music (421), song (422), note track (423), then the six choreographies.
    int load(std::string& message) override;
    // Main thread: moon, cube map, face, light-map and shadow-map textures, lightView, water grids.
    int initGL() override;
    // startPlay, and the shadow-map program's two values; its passes bind what they draw with
    // when they open.
    void start() override;
    // The start without GL: the symphony from its beginning, the song rearmed.
    void startPlay();
    // Flares, turning, camera and figures for scene time now (ms); fades the symphony and starts
    // the song when the face first shows.
    void update(double previous, double now) override;
    // The frame the last update placed (PondFrame.cpp, PondFigures.cpp).
    void draw() override;
    // Halts the music; a song already playing goes on.
    void stop() override;

    const PondConfig config;  // its files, timing and the lights' rests
    PondLook look;            // how it looks
    // The lights' rests and sizes (from the configuration), then the flares, turning, song and face as the
    // updates carry them on; a start rearms only the song.
    PondPlay play;

private:
    // Whether load made the choreographies (the frame has nothing to show without them).
    bool loaded() const;

    // The camera's matrices for one frame, column-major.
    struct Views {
        float eye[16];           // the camera's view
        float cube[16];          // the target seen from a fixed direction (along +x)
        float cubeAtTarget[16];  // cube, then translated to the target
    };

    // The passes in frame order (their list in PondPasses.cpp; their steps in PondFrame.cpp and
    // PondFigures.cpp), with what each draws with. Each leaves the GL state it found, apart from
    // what it is for (the picture, a copied texture).
    Views placeCamera() const;  // loads the eye view into the model-view matrix
    void prepareLightMap();             // the light map's target sized and sampled as the frame
    void drawLightMap();                // mirror and discs into the light map
    render::PassInputs jettyInputs() const;
    void drawMirror() const;            // jetty reflected in y = 0
    void drawLightMapDiscs() const;     // the lights' discs, for the light map
    void drawShadowMap();               // jetty depth from the light
    render::PassInputs moonInputs() const;
    void drawMoon() const;
    void drawJettyShaded() const;       // the jetty itself
    render::PassInputs waterInputs() const;
    void drawWater() const;
    render::PassInputs skyInputs() const;
    void drawSky() const;  // a quad over the picture, behind everything drawn
    render::PassInputs figureInputs() const;
    void drawFigures();  // the wisp, its trail, the dancers and the face
    // Where a figure's sphere sits: its model-view matrix (made on the CPU; its centre's depth in
    // eye space is at[14], whatever the turn about the centre), and the projection's vertical
    // scale, for its detail on screen.
    struct SphereView {
        float at[16];
        float projectionY;
    };
    // One figure's glowing core (or the face), and its flame, at the current origin.
    void drawFigureCore(const PondFigure& f, const SphereView& view);
    void drawFigureFlame(const PondFigure& f, const SphereView& view);
    // A unit sphere at the detail a sphere of radius (scene units) about the model-view origin
    // needs on screen; the current program scales it by its radius uniform.
    void drawGlowSphere(float radius, const SphereView& view, int slices, int stacks);
    void drawFade() const;     // black over the first second, then the fps label
    // The jetty under the current matrices. With lightPositions (eye space, 30 used) it sets
    // woodNightProgram's lights and hands each beam's grain over; the shadow pass, with no
    // program, passes null.
    void drawJetty(const float lightPositions[][3]) const;

    // Loader thread (load).
    cgy::BlendChoreography* blend = nullptr;
    cgy::NimbrelCameraChoreography* camera = nullptr;
    cde::NimbrelObstacleMap* obstacleMap = nullptr;
    cgy::SingleChoreography* single = nullptr;
    cgy::DanceChoreography* dance = nullptr;
    cgy::SingerChoreography* singer = nullptr;
    int music = -1;  // sound handles; -1 none
    int song = -1;
    int noteCount = 0;
    NoteEvent* notes = nullptr;  // malloc'ed by the note reader
    std::vector<SongOnset> songOnsets;  // empty: the face sings at random

    // Main thread (initGL).
    float lightView[16] = {};  // the light's view matrix, column-major
    GLuint moonTexture = 0;
    GLuint cubeMapTexture = 0;
    GLuint faceTexture = 0;
    GLuint lightMapTexture = 0;
    GLuint shadowMapTexture = 0;
    int lightMapSize[2] = {0, 0};   // pixels; follow the window on the next copy
    int shadowMapSize[2] = {0, 0};
    RenderTarget lightMapTarget;    // draws the mirror and the discs into lightMapTexture
    RenderTarget shadowMapTarget;   // draws the jetty's depth into shadowMapTexture
                                    // (either empty: drawn into the window and copied)
    bool shadowMapDrawn = false;    // shadowMapTexture holds it (drawn anew on every start)
    GLuint fineGridList = 0;    // first of the fine grid's block lists
    GLuint coarseGridList = 0;  // first of the coarse grid's block lists
    std::vector<PondGridBlock> fineGridBlocks;  // their extents, grid-local
    std::vector<PondGridBlock> coarseGridBlocks;
    PondSpheres spheres;  // the figures' and discs' unit spheres
    BeamBuffer jetty;     // every beam of the jetty, in jetty units
    static constexpr PondUniforms uniforms{};  // handles of the uniforms set every frame

    // Main thread (update), read by draw.
    PondFrame frame;
    int noteHits[kMaxNoteHits] = {};  // scratch for the per-update note query
    // Made by draw before its passes: the camera's views, and the moving lights in eye space.
    Views views_ = {};
    render::SceneLight light_;  // the scene's light, eye space
    float lights_[kLightCount][3] = {};
};

}  // namespace scn
