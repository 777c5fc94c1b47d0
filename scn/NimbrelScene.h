// NimbrelScene: the night at the pond: jetty, water, the wisp, the dancing lights and the face.
#pragma once
#include <GL/glew.h>
#include <SDL_mixer.h>

#include <string>
#include <vector>

#include "cgy/Rand15.h"
#include "music/NoteEvent.h"
#include "music/NoteQuery.h"
#include "scn/PondGridLogic.h"
#include "scn/Scene.h"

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

class NimbrelScene : public Scene {
public:
    NimbrelScene();
    // Deletes singer, dance, single, obstacle map, camera, blend (in this order), the notes, the
    // song and the music.
    ~NimbrelScene() override;
    // Loader thread: music (421), song (422), note track (423), then the six choreographies.
    int load(std::string& message) override;
    // Main thread: moon, cube map, face, light-map and shadow-map textures, lightView, water grids.
    int initGL() override;
    // Music on, shader parameters, texture units 1, 2, 4, 5; rearms the song.
    void start() override;
    // One frame of the pond at scene time now (ms).
    void render(double previous, double now) override;
    // Halts the music; a song already playing goes on.
    void stop() override;

    // Configuration, set by the start-up before the loader thread starts.
    std::string musicPath;
    std::string notePath;
    std::string songPath;
    std::string moonImagePath;
    std::string cubeMapBase;
    std::string faceImagePath;
    bool parametersSet = false;
    double fadeInMs = 0.0;       // fade-in length; also the camera clocks' divisor
    double singerStartMs = 0.0;  // camera and wisp hand over to the singer

    // Loader thread (load): choreographies and obstacle map, owned.
    cgy::BlendChoreography* blend = nullptr;
    cgy::NimbrelCameraChoreography* camera = nullptr;
    cde::NimbrelObstacleMap* obstacleMap = nullptr;
    cgy::SingleChoreography* single = nullptr;
    cgy::DanceChoreography* dance = nullptr;
    cgy::SingerChoreography* singer = nullptr;

    // Main thread (initGL): the light's view matrix, column-major.
    float lightView[16] = {};
    int singing = 0;  // 1 once the song was started in this run of the scene

    GLuint moonTexture = 0;
    GLuint cubeMapTexture = 0;
    GLuint fineGridList = 0;    // first of the fine grid's block lists
    GLuint coarseGridList = 0;  // first of the coarse grid's block lists
    std::vector<PondGridBlock> fineGridBlocks;    // their extents, grid-local
    std::vector<PondGridBlock> coarseGridBlocks;
    GLuint lightMapTexture = 0;
    GLuint shadowMapTexture = 0;
    Mix_Music* music = nullptr;  // loader thread

    double coreRest = 0.0;
    double flameRest = 0.0;
    double coreSize[2] = {0.0, 0.0};   // 0 the dancers, 1 the wisp and the face
    double flameSize[2] = {0.0, 0.0};  // 0 the dancers, 1 the wisp
    int noteCount = 0;                 // loader thread
    NoteEvent* notes = nullptr;        // loader thread; malloc'ed by the note reader
    int noteHits[kMaxNoteHits] = {};   // scratch for the per-frame note query
    int turnState = 0;                 // 0..3: swing, rest, swing back, rest
    float turnAngle = 0.f;             // degrees about y
    float turnPause = 0.f;             // measures the rests
    float lightColour[4] = {0.f, 0.f, 0.f, 1.f};
    float lightPositions[31][3] = {};  // eye space: 0 the wisp or face, 1..30 the dancers
    Mix_Chunk* song = nullptr;         // loader thread
    GLuint faceTexture = 0;
    float ohFactor = 1.f;              // the face's singing intensity

private:
    // The jetty under the current matrices; sets woodProgram's light and plank uniforms when
    // woodUniforms is true (the shadow pass draws without a program and passes false).
    void drawJetty(bool woodUniforms);
    // The wisp, trail, dancers and face: discs into the light map, or the figures themselves.
    void drawLightFigures(const float eyeView[16], bool lightMapMode, double previous, double now);
    // Copies the window into a texture bound on the active unit; reallocates on a size change.
    void copyWindow(GLenum format, int& width, int& height);

    cgy::Rand15 faceRandom;  // the face's random intensity (main thread only)
    int lightMapSize[2] = {0, 0};
    int shadowMapSize[2] = {0, 0};
};

}  // namespace scn
