// ExitCodes: every failure code of the demo by name. The first failure's code is the process's
// exit status (the shell keeps its low 8 bits: 412 arrives as 156).
#pragma once

namespace core {

enum ExitCode : int {
    kExitOk = 0,
    kExitUsage = 2,             // a bad command line (the usage line and the reason on stderr)

    // Start-up (main thread).
    kExitNoOpenGL2 = 1,         // "e> OpenGL 2.0 not supported"
    kExitDataFolder = 20,       // no data folder: --data names a wrong or incomplete one, or the
                                // working directory holds no data and the installed folder is
                                // missing or incomplete ("e> data folder <dir>: missing …")
    kExitVideoInit = 21,        // SDL video subsystem did not start
    kExitSceneInitGL = 21,      // a scene's initGL failed ("e> scene N init failed (code)")
    kExitVideoQuery = 22,       // SDL could not describe the display
    kExitVideoMode = 23,        // the OpenGL window could not be opened
    kExitTtfInit = 24,          // SDL_ttf did not start
    kExitMonoFont = 25,         // fonts/mono.ttf did not open
    kExitSansFont = 26,         // fonts/FreeSans.ttf did not open
    kExitSizeUnsupported = 27,  // --size beyond the OpenGL driver's largest viewport or texture
                                // ("e> --size WxH is larger than this OpenGL driver draws …")
    kExitNoDisplay = 28,        // no X display to open a window on ("e> no display: <reason>")

    // Audio (loader thread; reported at the first scene change).
    kExitAudioInit = 31,        // SDL audio subsystem did not start
    kExitAudioOpen = 32,        // the mixer could not open the audio device

    // Shots and recording.
    kExitFfmpegMissing = 41,    // --record without an ffmpeg on the PATH
    kExitCaptureFailed = 42,    // a shot or the video could not be written, ffmpeg failed, or the
                                // demo ended before the last shot

    // A scene's own codes, from load or initGL.
    kSceneNotConfigured = 1,    // load without a sound to load through
    kSceneCartImport = 21,      // initGL: the cart's COLLADA document did not import
    kTunnelMusicLoad = 411,     // sound/train/longtrain.ogg
    kTunnelClipLoad = 412,      // a numbered train sound
    kTunnelSplineLoad = 413,    // splinepoints.txt
    kPondMusicLoad = 421,       // sound/sinfo/symph40.ogg
    kPondSongLoad = 422,        // sound/velmo/velmo.ogg
    kPondNoteLoad = 423,        // sound/sinfo/symph40.txt
};

}  // namespace core
