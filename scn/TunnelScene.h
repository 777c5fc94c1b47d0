// TunnelScene: the mine-cart ride through rock walls and timber frames, lit by torches.
#pragma once
#include <GL/glew.h>

#include <string>

#include "scn/Scene.h"

namespace scn {

class TunnelScene : public Scene {
public:
    TunnelScene();
    ~TunnelScene() override;
    int load(std::string& message) override;
    int initGL() override;
    void start() override;
    void render(double previous, double now) override;
    void stop() override;

    // Configuration, set by the start-up before the loader thread starts.
    std::string musicPath;
    std::string trainSoundPrefix;
    std::string rockImagePath;
    std::string metalImagePath;
    std::string pointyMetalImagePath;
    std::string modelPath;
    bool parametersSet = false;
    float lightColour[4] = {0.f, 0.f, 0.f, 1.f};
};

}  // namespace scn
