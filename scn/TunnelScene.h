// TunnelScene: the mine-cart ride through rock walls and timber frames, lit by torches.
#pragma once
#include <GL/glew.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "scn/Scene.h"

namespace cgy { class TunnelChoreography; }
namespace model { class Node; }

namespace scn {

class TunnelScene : public Scene {
public:
    TunnelScene();
    ~TunnelScene() override;
    // Loader thread: music, the numbered train sounds, the choreography. 0, 1 (not configured),
    // 411 (music), 412 (a train sound) or 413 (no spline samples), with a message.
    int load(std::string& message) override;
    // Main thread: prop matrix, rock texture, the two cube maps, the cart and its display lists,
    // the shadow-map texture. 0, 1 (not configured) or 21 (cart document not opened).
    int initGL() override;
    // Music, fixed shader parameters, texture units 2..5, light 0, the train-sound state.
    void start() override;
    // One frame of the ride (scene clock in ms; the ride enters at 20000).
    void render(double previous, double now) override;
    // Removes the channel-finished handler, halts all channels and the music.
    void stop() override;

    // Configuration, set by the start-up before the loader thread starts.
    std::string musicPath;
    std::string trainSoundPrefix;
    std::string rockImagePath;
    std::string metalImagePath;
    std::string pointyMetalImagePath;
    std::string modelPath;
    bool parametersSet = false;

    // Made by load (loader thread).
    cgy::TunnelChoreography* choreography = nullptr;

    // Made by initGL (main thread).
    float propBaseMatrix[16] = {};  // R_y(90 deg) * T(0, 0.45, 0) * S(0.3), column-major
    std::vector<model::Node*> cartNodes;
    float cartRadius = 0.f;  // the cart's bounding radius about its origin, model units
    GLuint cartListBase = 0;         // list cartListBase + i holds node i's mesh
    GLuint metalCubeMap = 0;         // texture unit 4
    GLuint pointyMetalCubeMap = 0;   // texture unit 5
    GLuint rockTexture = 0;          // texture unit 3
    float lightColour[4] = {0.f, 0.f, 0.f, 1.f};  // diffuse colour of light 0
    GLuint shadowMapTexture = 0;     // texture unit 2, the torch's depth view of the carts
    int shadowMapSize[2] = {0, 0};   // its size in pixels (the window's once copied)

    // View state of the ride, reset by start.
    bool heightFrozen = false;
    float frozenEyeHeight = 0.f;
    float frozenBackHeight = 0.f;

    Mix_Music* music = nullptr;

private:
    float eyeView_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};    // camera view
    float lightView_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // chosen torch's view
};

}  // namespace scn
