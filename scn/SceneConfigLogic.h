// SceneConfigLogic: each scene's settings in one value, handed to its constructor: the files it
// reads (core/DataFiles.h) and its timing; how it looks is its look (scn/*Look.h). No GL, no SDL.
#pragma once
#include <string>

namespace scn {

struct TitleConfig {
    std::string musicPath;  // the theme; empty: a silent title
};

struct TunnelConfig {
    std::string musicPath;
    std::string trainClipPrefix;  // clips trainClipPrefix + 0 .. trainClipCount - 1 + ".ogg"
    int trainClipCount = 0;
    std::string splinePath;       // the track's samples
    std::string modelPath;        // the cart
    std::string rockImagePath;
    std::string metalImagePath;
    std::string wearImagePath;  // the carts' rust: colour (RGB) and coverage (A)
    std::string pointyMetalImagePath;
};

struct PondConfig {
    std::string musicPath;      // the symphony
    std::string notePath;       // its note dump (the flares)
    std::string songPath;       // the face's song
    std::string songOnsetPath;  // its sung onsets; missing or damaged: the face at random
    std::string moonImagePath;
    std::string cubeMapBase;    // + "_positive_x.jpg", ...
    std::string faceImagePath;
    double fadeInMs = 0.0;       // fade-in length; also the camera clocks' divisor
    double singerStartMs = 0.0;  // camera and wisp hand over to the singer
    double coreRest = 0.0, flameRest = 0.0;  // the lights' core radius and flame size at rest
    double coreSize = 0.0, flameSize = 0.0;  // and where their flares start from
};

struct CreditsConfig {
    std::string musicPath;  // the farewell; empty: silent credits
};

// The scenes as the demo plays them.
TitleConfig titleConfig();
TunnelConfig tunnelConfig();
PondConfig pondConfig();
CreditsConfig creditsConfig();

}  // namespace scn
