// DataFiles: every file the demo reads, by name, relative to the data folder. The scenes' settings
// (scn/SceneConfigLogic.h) and the data folder's check (runtime/DataFolder.h) both read them here.
#pragma once

namespace core {

// The files the demo cannot play through without: missing, each ends the demo with its own code.
constexpr const char* kMonoFontFile = "fonts/mono.ttf";
constexpr const char* kSansFontFile = "fonts/FreeSans.ttf";
constexpr const char* kCartModelFile = "models/lore.dae";
constexpr const char* kTunnelMusicFile = "sound/train/longtrain.ogg";
constexpr const char* kTrainClipPrefix = "sound/train/train-";  // + 0..kTrainClipCount-1 + ".ogg"
constexpr int kTrainClipCount = 201;
constexpr const char* kSplineFile = "splinepoints.txt";
constexpr const char* kPondMusicFile = "sound/sinfo/symph40.ogg";
constexpr const char* kPondNoteFile = "sound/sinfo/symph40.txt";
constexpr const char* kPondSongFile = "sound/velmo/velmo.ogg";

// Files the demo plays on without, with a warning.
constexpr const char* kTitlePictureFile = "img/nimbrel.png";
constexpr const char* kTitleMusicFile = "sound/title/nightfall.ogg";
constexpr const char* kRockPictureFile = "img/fels.jpg";
constexpr const char* kMetalPictureFile = "img/metal-square.png";
constexpr const char* kPointyMetalPictureFile = "img/pointy-metal-square.png";
constexpr const char* kCartWearPictureFile = "img/wear.png";
constexpr const char* kMoonPictureFile = "img/halbmond-verschwommen.png";
constexpr const char* kFacePictureFile = "img/gesicht.png";
constexpr const char* kSnowCubeMapBase = "img/cubemap_snow/snow";  // + "_positive_x.jpg", ...
constexpr const char* kSongOnsetFile = "sound/velmo/velmo-onsets.txt";
constexpr const char* kCreditsMusicFile = "sound/credits/farewell.ogg";

}  // namespace core
