// NimbrelScene: the night at the pond: jetty, water, the wisp, the dancing lights and the face.
#pragma once
#include <GL/glew.h>

#include <string>

#include "scn/Scene.h"

namespace scn {

class NimbrelScene : public Scene {
public:
    NimbrelScene();
    ~NimbrelScene() override;
    int load(std::string& message) override;
    int initGL() override;
    void start() override;
    void render(double previous, double now) override;
    void stop() override;

    // Configuration, set by the start-up before the loader thread starts.
    std::string musicPath;
    std::string notePath;
    std::string songPath;
    std::string moonImagePath;
    std::string cubeMapBase;
    std::string faceImagePath;
    bool parametersSet = false;
    double fadeInMs = 0.0;
    double singerStartMs = 0.0;
    float lightColour[4] = {0.f, 0.f, 0.f, 1.f};
    double coreRest = 0.0;
    double flameRest = 0.0;
    double coreSize[2] = {0.0, 0.0};
    double flameSize[2] = {0.0, 0.0};
};

}  // namespace scn
