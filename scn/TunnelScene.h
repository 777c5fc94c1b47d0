// TunnelScene: the mine-cart ride through rock walls and timber frames, lit by torches.
#pragma once
#include <GL/glew.h>

#include <string>
#include <vector>

#include "cgy/Point.h"
#include "render/PassInputs.h"
#include "render/RenderTarget.h"
#include "render/ShaderRecipes.h"
#include "scn/BeamBuffer.h"
#include "scn/Scene.h"
#include "scn/SceneConfigLogic.h"
#include "scn/TunnelLogic.h"
#include "scn/TunnelLook.h"
#include "scn/TunnelSound.h"

namespace cgy { class TunnelChoreography; }
namespace model { class Node; }

namespace scn {

// Handles of the tunnel's uniforms set every frame or every object.
struct TunnelUniforms {
    static constexpr render::ProgramRef kRock = render::programNamed("rockProgram");
    static constexpr render::ProgramRef kTimber = render::programNamed("timberProgram");
    static constexpr render::ProgramRef kTorch = render::programNamed("torchProgram");
    static constexpr render::ProgramRef kWagon = render::programNamed("wagonProgram");
    render::Mat4Uniform rockLight = render::uniformNamed<render::Mat4Uniform>(kRock, "LightLookAtMatrix");
    render::Mat4Uniform rockEye = render::uniformNamed<render::Mat4Uniform>(kRock, "EyeLookAtMatrix");
    render::FloatUniform rockAspect = render::uniformNamed<render::FloatUniform>(kRock, "TorchAspect");
    render::Mat4Uniform timberLight = render::uniformNamed<render::Mat4Uniform>(kTimber, "LightLookAtMatrix");
    render::Mat4Uniform timberEye = render::uniformNamed<render::Mat4Uniform>(kTimber, "EyeLookAtMatrix");
    render::FloatUniform timberAspect = render::uniformNamed<render::FloatUniform>(kTimber, "TorchAspect");
    render::Vec3Uniform timberTint = render::uniformNamed<render::Vec3Uniform>(kTimber, "Tint");
    render::Vec3Uniform rockTint = render::uniformNamed<render::Vec3Uniform>(kRock, "Tint");
    render::FloatUniform rockWet = render::uniformNamed<render::FloatUniform>(kRock, "Wet");
    render::Vec4Uniform timberSoot = render::uniformNamed<render::Vec4Uniform>(kTimber, "Soot");
    render::Vec4Uniform rockSoot = render::uniformNamed<render::Vec4Uniform>(kRock, "Soot");
    render::FloatUniform flameFrequency = render::uniformNamed<render::FloatUniform>(kTorch, "Frequency");
    render::FloatUniform flamePhase = render::uniformNamed<render::FloatUniform>(kTorch, "Phase");
    render::SamplerCubeUniform cartEnvMap = render::uniformNamed<render::SamplerCubeUniform>(kWagon, "EnvMap");
    render::Vec4Uniform cartBase = render::uniformNamed<render::Vec4Uniform>(kWagon, "BaseColor");
    render::FloatUniform cartMix = render::uniformNamed<render::FloatUniform>(kWagon, "Mix");
    render::FloatUniform cartRust = render::uniformNamed<render::FloatUniform>(kWagon, "Rust");
    render::FloatUniform cartOre = render::uniformNamed<render::FloatUniform>(kWagon, "Ore");
};

class TunnelScene : public Scene {
public:
    explicit TunnelScene(const TunnelConfig& config);
    ~TunnelScene() override;
    // Loader thread: music, the numbered train sounds, the choreography. 0, 1 (no sound to load
    // through), 411 (music) or 412 (a train sound), both "e> SDL audio music load failed: …", or
    // 413 (no spline samples), with the message.
    int load(std::string& message) override;
    // Main thread: prop matrix, rock texture, the two cube maps, the cart and its display lists,
    // the shadow-map texture. 0 or 21 (cart document not opened).
    int initGL() override;
    // startRide; its passes bind what they draw with when they open.
    void start() override;
    // The start without GL: music on, the train's speed, voices and view freeze reset, the
    // channel-finished handler installed.
    void startRide();
    // Train voices, speed and track parameter, music fade, the view and the path frames of the
    // carts, segments and the lit torch (scene clock in ms; the ride enters at 20000).
    void update(double previous, double now) override;
    // Torch light, shadow pass, carts, segments and flames for the last update.
    void draw() override;
    // Removes the channel-finished handler, halts all channels and the music.
    void stop() override;

    const TunnelConfig config;  // its files
    TunnelLook look;            // how it looks

    // Made by load (loader thread).
    cgy::TunnelChoreography* choreography = nullptr;
    int music = -1;  // handle of the sound
    // The rattle: its clips (made by load), the train's speed (reset by start, advanced by
    // update); heard by the mixer's handler from the ride's start until the scene goes away.
    TrainVoices train;

    // Made by initGL (main thread).
    float propBaseMatrix[16] = {};  // R_y(90 deg) * T(0, 0.45, 0) * S(0.3), column-major
    std::vector<model::Node*> cartNodes;
    float cartRadius = 0.f;          // the cart's bounding radius about its origin, model units
    GLuint cartListBase = 0;         // list cartListBase + i holds node i's mesh
    std::vector<size_t> cartOrder;   // indices of cartNodes in drawing order (the ore first)
    GLuint metalCubeMap = 0;         // on kUnitMetalCube
    GLuint pointyMetalCubeMap = 0;   // on kUnitPointyMetalCube
    GLuint cartWearTexture = 0;      // on kUnitCartWear: rust colour and coverage, mipmapped
    GLuint rockTexture = 0;          // on kUnitRock
    GLuint rockReliefTexture = 0;    // on kUnitRockRelief: the rock picture mipmapped, as relief
    GLuint rockBroadTexture = 0;     // on kUnitRockBroad: the same, never finer than level 3
    GLuint shadowMapTexture = 0;     // on kUnitShadowMap, the torch's depth view of the carts
    int shadowMapSize[2] = {0, 0};   // its size in pixels (the window's once copied)
    RenderTarget shadowTarget;       // draws the shadow pass into shadowMapTexture; empty: copy
    GLuint timberGrainTexture = 0;   // on kUnitTimberGrain, the timber's wood baked (0: none)
    BeamBuffer timberFrame;          // a segment's beams that turn with its torch
    BeamBuffer sleepers;             // and those under the track
    static constexpr TunnelUniforms uniforms{};  // handles of the uniforms set every frame

    static constexpr int kCarts = 12;     // at s - 1.0, s - 0.5, ..., s + 4.5
    static constexpr int kSegments = 10;  // tunnel segments and torch slots ahead of the train

private:
    // A path frame that may be missing (degenerate past the path's end).
    struct Frame {
        bool usable = false;
        float m[16];
    };

    // Steps of draw, in order: the camera and the torch light (made on the CPU), then the passes
    // (scn/TunnelPasses.cpp), each with what it draws with.
    void lookFromBehind();
    void placeTorchLight();
    void drawShadowPass();
    render::PassInputs cartInputs() const;
    void drawCarts() const;
    render::PassInputs wallInputs() const;
    void drawSegments() const;
    render::PassInputs flameInputs() const;
    render::PassInputs rushInputs() const;
    void drawFlames() const;

    // Ride state, reset by start and advanced by update.
    int startedVoices_ = 0;   // train voices started since the scene's start (five at most)
    HeightFreeze freeze_;     // the view's height once past s = 200

    // What the last update leaves for draw.
    bool riding_ = false;             // the choreography exists
    int pathIndex_ = 0;               // i = trunc(s)
    float flamePhase_ = 0.f;          // the flames' phase: scene clock / 10000
    float rush_ = 0.f;                // 0 .. 1 from the look's first rush speed to its second
    bool haveView_ = false;           // eye and centre hold the last usable view
    cgy::Point eye_, centre_;         // camera and its look-at point, scene units
    Frame carts_[kCarts];             // path frames of the carts
    Frame segments_[kSegments];       // path frames of the segments i .. i + 9
    bool haveTorch_ = false;          // litFrame_ holds the last torch that could be placed
    Torch lit_;                       // the torch that lights the frame
    float litFrame_[16] = {};         // its path frame
    TunnelMood mood_ = look.moods[0];  // the mood where the train is

    // GL views of the frame (draw).
    float eyeView_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};    // camera view
    float lightView_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // chosen torch's view
    float eyeClip_[16] = {};                                                  // projection x view
    render::SceneLight light_;  // the lit torch's light, eye space
};

}  // namespace scn
