// SceneConfigLogic: the demo's settings for each scene.
#include "scn/SceneConfigLogic.h"

#include "core/DataFiles.h"

namespace scn {

// The title's settings hold only its theme's path, taken from the data-file constants.
TitleConfig titleConfig() {
    TitleConfig c;
    c.musicPath = core::kTitleMusicFile;
    return c;
}

// The cart's train clips are not listed one by one: the scene forms each name from the prefix, an
// index from 0 to trainClipCount - 1, and ".ogg".
TunnelConfig tunnelConfig() {
    TunnelConfig c;
    c.musicPath = core::kTunnelMusicFile;
    c.trainClipPrefix = core::kTrainClipPrefix;
    c.trainClipCount = core::kTrainClipCount;
    c.splinePath = core::kSplineFile;
    c.modelPath = core::kCartModelFile;
    c.rockImagePath = core::kRockPictureFile;
    c.metalImagePath = core::kMetalPictureFile;
    c.wearImagePath = core::kCartWearPictureFile;
    c.pointyMetalImagePath = core::kPointyMetalPictureFile;
    return c;
}

// The 1000 ms fade-in also divides the camera clocks, and the singer takes over camera and wisp at
// 50000 ms. The lights rest at core 0.1 and flame 0.2, and their flares start from those same
// sizes.
PondConfig pondConfig() {
    PondConfig c;
    c.musicPath = core::kPondMusicFile;
    c.notePath = core::kPondNoteFile;
    c.songPath = core::kPondSongFile;
    c.songOnsetPath = core::kSongOnsetFile;
    c.moonImagePath = core::kMoonPictureFile;
    c.cubeMapBase = core::kSnowCubeMapBase;
    c.faceImagePath = core::kFacePictureFile;
    c.fadeInMs = 1000.0;
    c.singerStartMs = 50000.0;
    c.coreRest = 0.1;
    c.flameRest = 0.2;
    c.coreSize = 0.1;
    c.flameSize = 0.2;
    return c;
}

// The credits, like the title, carry only their theme's path.
CreditsConfig creditsConfig() {
    CreditsConfig c;
    c.musicPath = core::kCreditsMusicFile;
    return c;
}

}  // namespace scn
