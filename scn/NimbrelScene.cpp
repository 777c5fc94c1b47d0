// NimbrelScene set-up and update: loading, GL resources, start, stop, teardown, and the update
// that steps the pond's logic and plays its sound.
#include "render/GlState.h"
#include "scn/NimbrelScene.h"

#include <GL/glu.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "cde/NimbrelObstacleMap.h"
#include "core/VecMath.h"
#include "cgy/BlendChoreography.h"
#include "cgy/DanceChoreography.h"
#include "cgy/NimbrelCameraChoreography.h"
#include "cgy/SingerChoreography.h"
#include "cgy/SingleChoreography.h"
#include "core/Console.h"
#include "core/ExitCodes.h"
#include "core/Sound.h"
#include "core/State.h"
#include "music/NoteTrackReader.h"
#include "render/Shaders.h"
#include "render/TextureUnits.h"
#include "render/Textures.h"
#include "scn/JettyMeshLogic.h"
#include "scn/PondGridList.h"

namespace scn {

namespace {

constexpr int kSongChannel = 6;     // the mixer channel the song plays on
constexpr int kMusicFadeMs = 5000;  // the symphony fades out under the song

// A picture as a 2D texture on the active unit, clamped and nearest-filtered; 0 with a warning
// when the picture does not load.

}  // namespace

// Both entries of coreSize and flameSize start at the configured size; play carries the rests and
// sizes the updates flare from and decay back to.
NimbrelScene::NimbrelScene(const PondConfig& c) : config(c) {
    name = "NimbrelScene";
    play.coreRest = c.coreRest;
    play.flameRest = c.flameRest;
    play.coreSize[0] = play.coreSize[1] = c.coreSize;
    play.flameSize[0] = play.flameSize[1] = c.flameSize;
}

// The dance is deleted before the obstacle map it was made with, and the notes go back through
// std::free to match the note reader's malloc.
NimbrelScene::~NimbrelScene() {
    delete singer;
    delete dance;
    delete single;
    delete obstacleMap;
    delete camera;
    delete blend;
    std::free(notes);
}

// Returns 0 once everything is loaded; each failing file returns its own code and fills message,
// while handles loaded before the failure stay with the sound. Without a sound, nothing is tried
// and message is left alone.
int NimbrelScene::load(std::string& message) {
    if (!sound) return core::kSceneNotConfigured;
    std::string error;
    music = sound->loadMusic(config.musicPath, error);
    if (music < 0) {
        message = "e> SDL audio music load failed: " + error;
        return core::kPondMusicLoad;
    }
    song = sound->loadClip(config.songPath, error);
    if (song < 0) {
        message = "e> SDL audio music load failed: " + error;
        return core::kPondSongLoad;
    }
    // A negative count is the reader's error code, which is passed on in message.
    const int count = readNoteTrack(config.notePath, notes);
    if (count < 0) {
        message = "e> note load error (code " + std::to_string(count) + ")";
        return core::kPondNoteLoad;
    }
    noteCount = count;
    // The onset file is optional: if it is missing or does not parse, the load only warns and goes
    // on.
    if (!config.songOnsetPath.empty()) {
        std::ifstream file(config.songOnsetPath, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        // An empty reason means the file opened; parseSongOnsets fills reason if the text does not
        // parse.
        std::string reason = file.is_open() ? "" : "missing";
        if (reason.empty()) parseSongOnsets(text.str(), songOnsets, reason);
        if (!reason.empty())
            core::warn("song onsets %s: %s; the face sings at random", config.songOnsetPath.c_str(),
                       reason.c_str());
    }
    // The choreographies are made only after every file has loaded, so after a failed load
    // loaded() stays false and update does nothing.
    blend = new cgy::BlendChoreography();
    camera = new cgy::NimbrelCameraChoreography();
    obstacleMap = new cde::NimbrelObstacleMap();
    single = new cgy::SingleChoreography();
    dance = new cgy::DanceChoreography(obstacleMap);
    singer = new cgy::SingerChoreography();
    // The configuration gives milliseconds and the singer takes seconds, so 2500 ms becomes 2.5.
    singer->setStartOffset(config.singerStartMs / 1000.0);
    return 0;
}

// Each texture is made on the unit selected just before it, so the order of the activeUnit calls
// and the loads matters.
int NimbrelScene::initGL() {
    render::activeUnit(kUnitMoon);
    moonTexture = loadClampedPictureTexture(config.moonImagePath);
    render::activeUnit(kUnitSnowCube);
    cubeMapTexture = loadCubeMap(config.cubeMapBase.c_str());
    render::activeUnit(kUnitFace);
    faceTexture = loadClampedPictureTexture(config.faceImagePath);

    render::activeUnit(kUnitLightMap);
    lightMapTexture = emptyWindowTexture(GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE, GL_NEAREST);
    lightMapSize[0] = windowWidth;
    lightMapSize[1] = windowHeight;
    // The light map's target is half the window in each direction. Once it exists, linear
    // filtering smooths the half-size map when it is sampled. Without a target the texture stays
    // nearest-filtered and is filled by copying from the window.
    if (makeColourTarget(lightMapTarget, lightMapTexture, windowWidth / 2, windowHeight / 2)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    render::activeUnit(kUnitShadowMap);
    shadowMapTexture = emptyShadowTexture();
    shadowMapSize[0] = windowWidth;
    shadowMapSize[1] = windowHeight;
    // The shadow map's target is the full window size, with no halving.
    makeDepthTarget(shadowMapTarget, shadowMapTexture, windowWidth, windowHeight);
    // The overlay unit is left active for whatever binds textures next.
    render::activeUnit(kUnitOverlay);

    // The light looks from above the jetty's near end down across it.
    core::identity(lightView);
    // Eye at (5.5, 1, 0.5), looking at (4.5, 0, -0.5), with +y up.
    core::lookAt(lightView, 5.5, 1.0, 0.5, 4.5, 0.0, -0.5, 0.0, 1.0, 0.0);

    // compileGridBlocks returns the first of the consecutive lists, one list per block.
    fineGridBlocks = pondGridBlocks(kFineGridHalfCount, kFineGridTile, kFineGridBlockTiles);
    fineGridList = compileGridBlocks(fineGridBlocks);
    coarseGridBlocks = pondGridBlocks(kCoarseGridHalfCount, kCoarseGridTile, kCoarseGridBlockTiles);
    coarseGridList = compileGridBlocks(coarseGridBlocks);
    jetty.make(jettyMesh(randomTable));
    return 0;
}

// Clearing shadowMapDrawn makes the next frame draw the shadow map again.
void NimbrelScene::start() {
    startPlay();
    shadowMapDrawn = false;

    // The shadow-map program is never drawn with; its values are set once as the scene starts.
    using render::uniformNamed;
    constexpr render::ProgramRef kShadowMap = PondUniforms::kShadowMap;
    render::set(uniformNamed<render::Mat4Uniform>(kShadowMap, "LightLookAtMatrix"), lightView);
    render::set(uniformNamed<render::FloatUniform>(kShadowMap, "Threshold"), look.shadowThreshold);
    // Leaves no program current after the two values are set.
    render::useProgram(0);
}

void NimbrelScene::startPlay() {
    sound->playMusic(music, 1, 0.0);
    play.singing = 0;
}

// The obstacle map is not checked: the dance is made only after it.
bool NimbrelScene::loaded() const { return blend && camera && single && dance && singer; }

// The script is built afresh each time from the current choreographies and notes; stepPond
// advances play and returns the frame that draw shows.
void NimbrelScene::update(double previous, double now) {
    if (!loaded()) return;
    PondScript script;
    script.cast.single = single;
    script.cast.singer = singer;
    script.cast.dance = dance;
    script.cast.singerStartMs = config.singerStartMs;
    script.blend = blend;
    script.camera = camera;
    script.fadeInMs = config.fadeInMs;
    script.notes = notes;
    script.noteCount = noteCount;
    script.noteHits = noteHits;
    script.songOnsets = &songOnsets;
    frame = stepPond(previous, now, script, play);
    // When the face first shows, the symphony fades over kMusicFadeMs, the channel-finished
    // callback is cleared, and the song starts on kSongChannel.
    if (frame.songStarts) {
        sound->fadeOutMusic(kMusicFadeMs);
        sound->onChannelFinished(nullptr);
        sound->playClip(kSongChannel, song, -1);
        // Live, the song is heard once the device has played what it already holds.
        play.songStartMs += sound->lastStartLeadMs();
    }
}

// Only the music is halted; the song's channel is left alone.
void NimbrelScene::stop() { sound->haltMusic(); }

}  // namespace scn
