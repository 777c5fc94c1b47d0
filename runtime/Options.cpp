// Options: getopt_long over the long options; every value checked before the demo starts.
#include "runtime/Options.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

enum OptionId {
    kHelp = 'h', kWindow = 1000, kSize, kStart, kData, kShot, kRecord, kFps, kFrom, kTo, kVersion,
    kAudioOffset
};

const option kLongOptions[] = {
    {"help", no_argument, nullptr, kHelp},       {"window", no_argument, nullptr, kWindow},
    {"size", required_argument, nullptr, kSize}, {"start", required_argument, nullptr, kStart},
    {"data", required_argument, nullptr, kData}, {"shot", required_argument, nullptr, kShot},
    {"record", required_argument, nullptr, kRecord}, {"fps", required_argument, nullptr, kFps},
    {"from", required_argument, nullptr, kFrom}, {"to", required_argument, nullptr, kTo},
    {"version", no_argument, nullptr, kVersion},
    {"audio-offset", required_argument, nullptr, kAudioOffset}, {nullptr, 0, nullptr, 0}};

// A whole decimal number in min..max, the whole text.
bool parseInt(const char* text, int min, int max, int& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    out = static_cast<int>(v);
    return true;
}

// A finite decimal number of seconds in 0..kDemoSeconds, the whole text.
bool parseSeconds(const char* text, double& out) {
    if (!text || !*text) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > kDemoSeconds)
        return false;
    out = v;
    return true;
}

bool endsWith(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

}  // namespace

const char* usageLine() {
    return "usage: nimbrel [--window] [--size WxH] [--start title|tunnel|pond|credits] "
           "[--data DIR] [--shot SECONDS=FILE.png]... [--record FILE [--fps N] [--from S] "
           "[--to S]] [--audio-offset MS] [--help] [--version]\n";
}

const char* usageText() {
    return "usage: nimbrel [OPTION]...\n"
           "Plays the Nimbrel demo full screen at 1024x768 in real time; ESC quits.\n"
           "\n"
           "  --window              a window instead of full screen\n"
           "  --size WxH            window or screen size, 320x240 up to 1920x1080\n"
           "  --start SCENE         begin with title, tunnel, pond or credits\n"
           "  --data DIR            the folder holding the demo's data (default: the working\n"
           "                        directory when it holds the data, else the installed data)\n"
           "  --shot SECONDS=FILE   save the frame at SECONDS of demo time as a PNG file and exit\n"
           "                        when all shots are taken (repeatable; title 0-32 s, tunnel\n"
           "                        32-99.5 s, pond 99.5-204.5 s, credits 204.5-254.5 s)\n"
           "  --record FILE         render the demo offline into a video with its sound (FILE\n"
           "                        ending .mp4 or .mkv: H.264 and AAC; .webm: VP9 and Opus);\n"
           "                        needs ffmpeg\n"
           "  --fps N               frames per second of the recording (default 60)\n"
           "  --from S, --to S      demo seconds where the recording starts and ends (default\n"
           "                        the whole demo)\n"
           "  --audio-offset MS     the sound reaches you MS ms later than the sound device says\n"
           "                        (-1000..1000, default 0; e.g. 200 for Bluetooth headphones):\n"
           "                        the pond and the credits show each moment that much later\n"
           "  --help                this text\n"
           "  --version             the version (and the Git revision it was built from)\n";
}

int parseOptions(int argc, char** argv, Options& o, std::string& error) {
    o = Options();
    bool recordOnly = false;  // --fps, --from or --to given
    bool audioOffsetGiven = false;
    optind = 0;               // full reinitialisation: parseOptions may run more than once
    opterr = 0;               // the reason is ours to print
    for (;;) {
        const int c = getopt_long(argc, argv, ":h", kLongOptions, nullptr);
        if (c == -1) break;
        const char* arg = optarg;
        switch (c) {
        case kHelp: o.help = true; break;
        case kVersion: o.version = true; break;
        case kWindow: o.window = true; break;
        case kSize: {
            const char* x = arg ? std::strchr(arg, 'x') : nullptr;
            const std::string w = x ? std::string(arg, x) : std::string();
            if (!x || !parseInt(w.c_str(), 320, 1920, o.width) ||
                !parseInt(x + 1, 240, 1080, o.height)) {
                error = std::string("--size takes WxH from 320x240 to 1920x1080, not '") +
                        (arg ? arg : "") + "'";
                return 2;
            }
            break;
        }
        case kStart: {
            static const char* const kNames[4] = {"title", "tunnel", "pond", "credits"};
            int found = -1;
            for (int i = 0; i < 4; ++i)
                if (std::strcmp(arg, kNames[i]) == 0) found = i;
            if (found < 0) {
                error = std::string("--start takes title, tunnel, pond or credits, not '") + arg + "'";
                return 2;
            }
            o.startScene = found;
            break;
        }
        case kData:
            if (!*arg) {
                error = "--data takes a folder";
                return 2;
            }
            o.dataDir = arg;
            break;
        case kShot: {
            const char* eq = std::strchr(arg, '=');
            Shot shot;
            const std::string seconds = eq ? std::string(arg, eq) : std::string();
            if (!eq || !parseSeconds(seconds.c_str(), shot.seconds) || !*(eq + 1)) {
                error = std::string("--shot takes SECONDS=FILE.png with SECONDS in 0..254.5, not '") +
                        arg + "'";
                return 2;
            }
            shot.path = eq + 1;
            o.shots.push_back(shot);
            break;
        }
        case kRecord:
            o.recordPath = arg;
            if (!endsWith(o.recordPath, ".mp4") && !endsWith(o.recordPath, ".mkv") &&
                !endsWith(o.recordPath, ".webm")) {
                error = std::string("--record takes a file ending .mp4, .mkv or .webm, not '") +
                        arg + "'";
                return 2;
            }
            break;
        case kFps:
            recordOnly = true;
            if (!parseInt(arg, 1, 240, o.fps)) {
                error = std::string("--fps takes a whole number from 1 to 240, not '") + arg + "'";
                return 2;
            }
            break;
        case kFrom:
        case kTo: {
            recordOnly = true;
            double& s = c == kFrom ? o.fromSeconds : o.toSeconds;
            if (!parseSeconds(arg, s)) {
                error = std::string(c == kFrom ? "--from" : "--to") +
                        " takes demo seconds from 0 to 254.5, not '" + arg + "'";
                return 2;
            }
            break;
        }
        case kAudioOffset:
            audioOffsetGiven = true;
            if (!parseInt(arg, -1000, 1000, o.audioOffsetMs)) {
                error = std::string("--audio-offset takes whole ms from -1000 to 1000, not '") + arg +
                        "'";
                return 2;
            }
            break;
        case ':':
            error = std::string(argv[optind - 1]) + " needs a value";
            return 2;
        default:
            error = std::string("unknown option '") + argv[optind - 1] + "'";
            return 2;
        }
    }
    if (optind < argc) {
        error = std::string("unexpected argument '") + argv[optind] + "'";
        return 2;
    }
    if (recordOnly && o.recordPath.empty()) {
        error = "--fps, --from and --to go with --record";
        return 2;
    }
    if (audioOffsetGiven && o.offline()) {
        error = "--audio-offset is for playing live: shots and recordings are in sync by themselves";
        return 2;
    }
    if (!o.shots.empty() && !o.recordPath.empty()) {
        error = "--shot and --record cannot be combined";
        return 2;
    }
    const double from = o.fromSeconds < 0.0 ? 0.0 : o.fromSeconds;
    const double to = o.toSeconds < 0.0 ? kDemoSeconds : o.toSeconds;
    if (!o.recordPath.empty() && !(to > from)) {
        error = "--to must lie after --from";
        return 2;
    }
    const double begin = kSceneStartSeconds[o.startScene];
    for (const Shot& shot : o.shots)
        if (shot.seconds < begin) {
            error = "--shot at " + std::to_string(shot.seconds) + " s lies before the start of " +
                    "the chosen scene";
            return 2;
        }
    if (!o.recordPath.empty() && o.fromSeconds >= 0.0 && o.fromSeconds < begin) {
        error = "--from lies before the start of the chosen scene";
        return 2;
    }
    return 0;
}

void anchorOutputs(Options& o, const std::string& workDir) {
    const auto anchor = [&](std::string& path) {
        if (path.empty() || path[0] == '/') return;
        path = workDir + (!workDir.empty() && workDir.back() == '/' ? "" : "/") + path;
    };
    for (Shot& shot : o.shots) anchor(shot.path);
    anchor(o.recordPath);
}

}  // namespace rt
