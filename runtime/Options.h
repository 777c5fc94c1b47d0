// Options: the command line. With no arguments the demo plays full screen at 1024 x 768 in real
// time, from the title, with the data of the working directory or else the installed data.
#pragma once
#include <string>
#include <vector>

#include "runtime/DemoTime.h"

namespace rt {

// One frame to save: demo time on the whole timeline (s) and the PNG file.
struct Shot {
    double seconds = 0.0;
    std::string path;
};

// The largest side --size takes (an X window's limit); the OpenGL driver's own limits are
// checked once its context exists.
constexpr int kMaxSizeSide = 32767;

// --aa: automatic (0) or off (1); any other value is the samples a pixel asked for.
constexpr int kAntialiasAuto = 0;
constexpr int kAntialiasOff = 1;
constexpr int kMaxAntialiasSamples = 16;

struct Options {
    bool help = false;
    bool version = false;       // print the version line and exit
    bool window = false;        // a window instead of full screen
    bool loop = false;          // after the last scene the first again, until ESC (live only)
    int width = 1024;           // pixels, 320..kMaxSizeSide; the driver may allow less
    int height = 768;           // pixels, 240..kMaxSizeSide
    int startScene = 0;         // the core::SceneId to begin with (--start)
    std::string dataDir;        // folder to run in; empty: the working directory when it holds
                                // the data, else the installed folder (runtime/DataFolder.h)
    std::vector<Shot> shots;    // in the order given
    std::string recordPath;     // video file (.mp4, .mkv, .webm); empty: no recording
    FrameRate fps;              // frames per second of the recording, 1..240 (default 60/1)
    double fromSeconds = -1.0;  // demo time where the recording starts; < 0: the start
    double toSeconds = -1.0;    // demo time where it ends; < 0: the demo's end
    int audioOffsetMs = 0;      // live: how much later (ms) the sound is heard than the device
                                // says, -1000..1000
    double scale = 0.0;         // the 3D picture's scale of the window, each side: 0.25..1, or 0
                                // for auto (live: chosen from the frame times; shots and
                                // recordings: 1)
    int aa = kAntialiasAuto;    // samples a pixel of the 3D picture's anti-aliasing: 2..16,
                                // kAntialiasOff, or kAntialiasAuto (4 where the driver gives
                                // them; live, the first thing the render scale gives up)

    // Whether frames are made on a virtual clock rather than shown live.
    bool offline() const { return !shots.empty() || !recordPath.empty(); }
};

// Parses argv (getopt_long). Returns 0 with options filled, or 2 with the reason in error (one
// line, no prefix). --help and --version set their flags and return 0.
int parseOptions(int argc, char** argv, Options& options, std::string& error);

// Makes the relative paths of shots and of the recording absolute against workDir (the folder
// the demo was started in), so that they stay where the user meant after the demo moves into
// its data folder.
void anchorOutputs(Options& options, const std::string& workDir);

// The usage text printed by --help (several lines, ending with a newline).
const char* usageText();
// The one usage line printed before the reason of a bad command line.
const char* usageLine();

}  // namespace rt
