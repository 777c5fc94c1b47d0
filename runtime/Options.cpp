// Options: getopt_long over the long options; every value checked before the demo starts.
#include "runtime/Options.h"

#include <getopt.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace rt {

namespace {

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
    // strtod also reads "inf", "nan" and hexadecimal text, so the isfinite test and the range
    // check together keep only plain finite seconds; "12.5" passes, "-0.1" and "nan" are refused.
    errno = 0;
    const double v = std::strtod(text, &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0.0 || v > kDemoSeconds)
        return false;
    out = v;
    return true;
}

// A frame rate N or N/M (whole numbers, M from 1 to 1000000) from 1 to 240 frames per second,
// the whole text.
bool parseFrameRate(const char* text, FrameRate& out) {
    // Without a slash the denominator stays 1, so "60" gives 60/1 and the numerator must then lie
    // in 1..240 by the check further down.
    if (!text) return false;
    const char* slash = std::strchr(text, '/');
    const std::string num = slash ? std::string(text, slash) : std::string(text);
    int n = 0, d = 1;
    // The numerator may reach 240000000 so that 240 frames a second still fits with the largest
    // denominator: 240000000/1000000 is accepted.
    if (!parseInt(num.c_str(), 1, 240000000, n)) return false;
    if (slash && !parseInt(slash + 1, 1, 1000000, d)) return false;
    // 1 <= n / d <= 240, in whole numbers.
    if (static_cast<int64_t>(n) < d || static_cast<int64_t>(n) > 240 * static_cast<int64_t>(d))
        return false;
    out.num = n;
    out.den = d;
    return true;
}

bool endsWith(const std::string& s, const char* suffix) {
    // The name must be longer than the suffix, so a bare ".mp4" does not count as ending in
    // ".mp4".
    const size_t n = std::strlen(suffix);
    return s.size() > n && s.compare(s.size() - n, n, suffix) == 0;
}

// "<what>, not '<arg>'": the reason an option's value is refused.
bool refuse(std::string& error, const std::string& what, const char* arg) {
    // Always returns false, so a parser can refuse with a single return; for example "--fps takes
    // ..., not '0'".
    error = what + ", not '" + (arg ? arg : "") + "'";
    return false;
}

bool parseSize(const char* arg, Options& o, std::string& error) {
    // The split is at the first lowercase 'x'. "1920x1080" gives width "1920" and height "1080",
    // while "1920x1080x2" fails because the height text does not end at its digits. The driver's
    // own size limits are checked only after its context exists.
    const char* x = arg ? std::strchr(arg, 'x') : nullptr;
    const std::string w = x ? std::string(arg, x) : std::string();
    if (!x || !parseInt(w.c_str(), 320, kMaxSizeSide, o.width) ||
        !parseInt(x + 1, 240, kMaxSizeSide, o.height))
        return refuse(error, "--size takes WxH from 320x240 up to what the driver draws", arg);
    return true;
}

bool parseStart(const char* arg, Options& o, std::string& error) {
    // sceneNamed answers kSceneCount for a name that matches no scene; any other value is a valid
    // SceneId.
    const uint32_t scene = sceneNamed(arg);
    if (scene == kSceneCount) return refuse(error, "--start takes " + sceneNames(", ", " or "), arg);
    o.startScene = static_cast<int>(scene);
    return true;
}

bool parseData(const char* arg, Options& o, std::string& error) {
    if (!*arg) {
        error = "--data takes a folder";
        return false;
    }
    o.dataDir = arg;
    return true;
}

bool parseShot(const char* arg, Options& o, std::string& error) {
    // The split is at the first '=', so a file name may itself hold '=' ("2.5=a=b.png" saves to
    // "a=b.png"). Both parts must be non-empty, and each valid --shot appends, so the option can
    // be repeated.
    const char* eq = std::strchr(arg, '=');
    Shot shot;
    const std::string seconds = eq ? std::string(arg, eq) : std::string();
    if (!eq || !parseSeconds(seconds.c_str(), shot.seconds) || !*(eq + 1))
        return refuse(error, "--shot takes SECONDS=FILE.png with SECONDS in 0.." +
                                 secondsText(kDemoSeconds), arg);
    shot.path = eq + 1;
    o.shots.push_back(shot);
    return true;
}

bool parseRecord(const char* arg, Options& o, std::string& error) {
    o.recordPath = arg;
    if (!endsWith(o.recordPath, ".mp4") && !endsWith(o.recordPath, ".mkv") &&
        !endsWith(o.recordPath, ".webm"))
        return refuse(error, "--record takes a file ending .mp4, .mkv or .webm", arg);
    return true;
}

bool parseFps(const char* arg, Options& o, std::string& error) {
    if (!parseFrameRate(arg, o.fps))
        return refuse(error, "--fps takes a rate from 1 to 240 as N or N/M (30000/1001)", arg);
    return true;
}

bool parseFrom(const char* arg, Options& o, std::string& error) {
    if (!parseSeconds(arg, o.fromSeconds))
        return refuse(error, "--from takes demo seconds from 0 to " + secondsText(kDemoSeconds), arg);
    return true;
}

bool parseTo(const char* arg, Options& o, std::string& error) {
    if (!parseSeconds(arg, o.toSeconds))
        return refuse(error, "--to takes demo seconds from 0 to " + secondsText(kDemoSeconds), arg);
    return true;
}

bool parseAudioOffset(const char* arg, Options& o, std::string& error) {
    if (!parseInt(arg, -1000, 1000, o.audioOffsetMs))
        return refuse(error, "--audio-offset takes whole ms from -1000 to 1000", arg);
    return true;
}

bool parseScale(const char* arg, Options& o, std::string& error) {
    // "auto" is stored as 0.0, the value Options reads as automatic; any number must lie in
    // 0.25..1.
    if (arg && std::strcmp(arg, "auto") == 0) {
        o.scale = 0.0;
        return true;
    }
    char* end = nullptr;
    errno = 0;
    const double v = arg && *arg ? std::strtod(arg, &end) : 0.0;
    if (!arg || !*arg || errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0.25 || v > 1.0)
        return refuse(error, "--scale takes auto or a scale from 0.25 to 1", arg);
    o.scale = v;
    return true;
}

bool parseAntialias(const char* arg, Options& o, std::string& error) {
    if (arg && std::strcmp(arg, "auto") == 0) {
        o.aa = kAntialiasAuto;
        return true;
    }
    if (arg && std::strcmp(arg, "off") == 0) {
        o.aa = kAntialiasOff;
        return true;
    }
    // Explicit sample counts begin at 2 so they never collide with kAntialiasAuto (0) or
    // kAntialiasOff (1).
    if (!parseInt(arg, 2, kMaxAntialiasSamples, o.aa))
        return refuse(error, "--aa takes auto, off or samples a pixel from 2 to 16", arg);
    return true;
}

// Which way of playing an option belongs to.
enum class OptionFor { Any, Recording, Live };

// One long option: its name, whether it takes a value, what it does (false, with the reason in
// error, when its value is refused), and whether it belongs to --record or to live playing.
struct OptionRule {
    // The long name given to getopt_long, without its leading dashes.
    const char* name;
    bool takesValue;
    // Fills its field of o from the value, which is null for options that take none. It returns
    // false with error set when it refuses the value.
    bool (*apply)(const char* arg, Options& o, std::string& error);
    // Records which mode of playing uses the option; parseOptions collects these so
    // checkCombinations can refuse a mix that has no meaning.
    OptionFor only;
};

// The position of each entry is its identity: getopt_long returns kFirstRuleValue plus its index.
// The flag lambdas return the result of assigning true, so they always succeed.
const OptionRule kRules[] = {
    {"help", false, [](const char*, Options& o, std::string&) { return o.help = true; }, OptionFor::Any},
    {"version", false, [](const char*, Options& o, std::string&) { return o.version = true; },
     OptionFor::Any},
    {"window", false, [](const char*, Options& o, std::string&) { return o.window = true; },
     OptionFor::Any},
    {"loop", false, [](const char*, Options& o, std::string&) { return o.loop = true; }, OptionFor::Any},
    {"size", true, parseSize, OptionFor::Any},
    {"start", true, parseStart, OptionFor::Any},
    {"data", true, parseData, OptionFor::Any},
    {"shot", true, parseShot, OptionFor::Any},
    {"record", true, parseRecord, OptionFor::Any},
    {"fps", true, parseFps, OptionFor::Recording},
    {"from", true, parseFrom, OptionFor::Recording},
    {"to", true, parseTo, OptionFor::Recording},
    {"audio-offset", true, parseAudioOffset, OptionFor::Live},
    {"scale", true, parseScale, OptionFor::Any},
    {"aa", true, parseAntialias, OptionFor::Any},
};
constexpr int kRuleCount = sizeof kRules / sizeof kRules[0];
// Starting at 1000 keeps these values clear of every character getopt_long can return, such as
// 'h', ':' and '?'.
constexpr int kFirstRuleValue = 1000;  // getopt_long's value of rule i is kFirstRuleValue + i

// The rules as getopt_long reads them, ended by a zero entry.
const option* longOptions() {
    // The table is filled again on every call with the same entries, and its final element stays
    // zeroed as the terminator getopt_long needs. A null flag pointer makes getopt_long return val
    // itself.
    static option table[kRuleCount + 1] = {};
    for (int i = 0; i < kRuleCount; ++i)
        table[i] = {kRules[i].name, kRules[i].takesValue ? required_argument : no_argument,
                    nullptr, kFirstRuleValue + i};
    return table;
}

// What the options ask for together: 0, or 2 with the reason in error.
int checkCombinations(const Options& o, bool recordOnly, bool liveOnly, std::string& error) {
    // Only the first failing rule is reported, in this order. --fps, --from and --to are checked
    // here rather than as they are read because --record may come later on the command line.
    if (recordOnly && o.recordPath.empty()) {
        error = "--fps, --from and --to go with --record";
        return 2;
    }
    if (liveOnly && o.offline()) {
        error = "--audio-offset is for playing live: shots and recordings are in sync by themselves";
        return 2;
    }
    if (!o.shots.empty() && !o.recordPath.empty()) {
        error = "--shot and --record cannot be combined";
        return 2;
    }
    if (o.loop && o.offline()) {
        error = "--loop plays live; it cannot be combined with --shot or --record";
        return 2;
    }
    // Unset bounds default to the whole demo. "--from 30 --to 30" is refused because to must be
    // strictly greater, and so is "--to 0" given alone, since from then defaults to 0.
    const double from = o.fromSeconds < 0.0 ? 0.0 : o.fromSeconds;
    const double to = o.toSeconds < 0.0 ? kDemoSeconds : o.toSeconds;
    if (!o.recordPath.empty() && !(to > from)) {
        error = "--to must lie after --from";
        return 2;
    }
    // The start of the scene chosen by --start: no shot may lie before it, because frames earlier
    // than that scene are never drawn.
    const double begin = sceneStartSeconds(o.startScene);
    for (const Shot& shot : o.shots) {
        if (shot.seconds < begin) {
            error = "--shot at " + std::to_string(shot.seconds) + " s lies before the start of " +
                    "the chosen scene";
            return 2;
        }
    }
    // Only an explicit --from is compared with the scene start; the default (< 0) passes this
    // check.
    if (!o.recordPath.empty() && o.fromSeconds >= 0.0 && o.fromSeconds < begin) {
        error = "--from lies before the start of the chosen scene";
        return 2;
    }
    return 0;
}

}  // namespace

const char* usageLine() {
    // Built on the first call and kept in a static, so the returned pointer stays valid for the
    // rest of the run.
    static const std::string line =
        "usage: nimbrel [--window] [--size WxH] [--start " + sceneNames("|") +
        "] [--data DIR] [--loop] [--shot SECONDS=FILE.png]... [--record FILE [--fps RATE] "
        "[--from S] [--to S]] [--audio-offset MS] [--scale auto|S] [--aa auto|off|N] [--help] [--version]\n";
    return line.c_str();
}

// text broken into lines of at most 80 columns at its spaces, each ending in a newline; every
// line but the first begins with indent spaces, and the first with head.
static std::string wrapped(const std::string& text, const std::string& head = "",
                           size_t indent = 0) {
    // The words are wrapped greedily. Because the first word follows head with no space added,
    // head must carry its own padding.
    std::string out, line = head;
    bool lineEmpty = true;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(' ', at);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(at, end - at);
        // A line is broken only when it already holds a word, so a single word longer than 80
        // columns stays whole on a line of its own.
        if (!lineEmpty && line.size() + 1 + word.size() > 80) {
            out += line + "\n";
            line.assign(indent, ' ');
            lineEmpty = true;
        }
        line += (lineEmpty ? "" : " ") + word;
        lineEmpty = false;
        at = end + 1;
    }
    return out + line + "\n";
}

// An option's entry in the help: the option from the third column, what it does from the 25th.
static std::string optionHelp(const std::string& option, const std::string& text) {
    // Pads the head to 24 columns so the text starts at the 25th: "  --loop" (8 characters) gets
    // 16 spaces. A head of 24 characters or more instead gets just one space.
    std::string head = "  " + option;
    head.resize(head.size() < 24 ? 24 : head.size() + 1, ' ');
    return wrapped(text, head, 24);
}

const char* usageText() {
    static const std::string text =
           "usage: nimbrel [OPTION]...\n"
           "Plays the Nimbrel demo full screen at 1024x768 in real time; ESC quits.\n"
           "\n"
           "  --window              a window instead of full screen\n"
           "  --size WxH            window or screen size, from 320x240 up to what the OpenGL\n"
           "                        driver draws (its largest viewport and texture)\n"
           "  --start SCENE         begin with " + sceneNames(", ", " or ") + "\n"
           "  --data DIR            the folder holding the demo's data (default: the working\n"
           "                        directory when it holds the data, else the installed data)\n"
           + optionHelp("--loop", std::string("after ") + kScenes[kSceneCount - 1].shows +
                                      " start again from " + kScenes[0].shows + ", until ESC") +
           "  --shot SECONDS=FILE   save the frame at SECONDS of demo time as a PNG file and exit\n"
           "                        when all shots are taken (repeatable)\n"
           "  --record FILE         render the demo offline into a video with its sound (FILE\n"
           "                        ending .mp4 or .mkv: H.264 and AAC; .webm: VP9 and Opus);\n"
           "                        needs ffmpeg\n"
           "  --fps RATE            frames per second of the recording, 1 to 240: a whole number\n"
           "                        or a ratio such as 30000/1001 or 60000/1001 (default 60)\n"
           "  --from S, --to S      demo seconds where the recording starts and ends (default\n"
           "                        the whole demo)\n"
           + optionHelp("--audio-offset MS",
                        "the sound reaches you MS ms later than the sound device says "
                        "(-1000..1000, default 0; e.g. 200 for Bluetooth headphones): " +
                            musicFollowersText() + " show each moment that much later") +
           "  --scale auto|S        the 3D picture's size, as a share of the window's (each side),\n"
           "                        scaled up with the text kept sharp: auto (the default) lowers\n"
           "                        it to 0.5 while frames run late, live only; S fixes it, 0.25\n"
           "                        to 1 (1: off), for shots and recordings too\n"
           "  --aa auto|off|N       anti-aliasing of the 3D picture's edges, N samples a pixel\n"
           "                        (2 to 16; the driver may give fewer): auto (the default)\n"
           "                        takes 4 where the driver has them, or blends across edges\n"
           "                        where it has none; live, the render scale gives it up first\n"
           "                        when frames run late\n"
           "  --help                this text\n"
           "  --version             the version (and the Git revision it was built from)\n"
           "\n"
           "Demo time: " + sceneTimeRanges() + ".\n" +
           wrapped("Keys: ESC quits; " + sceneKeysText() +
                   ", each from its beginning, from any scene at any time; + moves the clock a "
                   "second ahead; t prints the scene clock.");
    return text.c_str();
}

int parseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Starts from the defaults each time, so a value left by an earlier call never survives.
    o = Options();
    bool recordOnly = false;  // --fps, --from or --to given
    bool liveOnly = false;    // --audio-offset given
    optind = 0;               // full reinitialisation: parseOptions may run more than once
    opterr = 0;               // the reason is ours to print
    for (;;) {
        // The leading ':' makes getopt_long return ':' rather than '?' when a value is missing,
        // which gives the "needs a value" message. "-h" is the one short option.
        const int c = getopt_long(argc, argv, ":h", longOptions(), nullptr);
        if (c == -1) break;
        if (c == 'h') {
            o.help = true;
        } else if (c >= kFirstRuleValue && c < kFirstRuleValue + kRuleCount) {
            const OptionRule& rule = kRules[c - kFirstRuleValue];
            // The first refused value stops parsing, and error keeps the reason that refuse wrote.
            if (!rule.apply(optarg, o, error)) return 2;
            recordOnly = recordOnly || rule.only == OptionFor::Recording;
            liveOnly = liveOnly || rule.only == OptionFor::Live;
        } else if (c == ':') {
            error = std::string(argv[optind - 1]) + " needs a value";
            return 2;
        } else {
            error = std::string("unknown option '") + argv[optind - 1] + "'";
            return 2;
        }
    }
    // glibc's getopt_long moves non-option arguments after optind, so anything left there is an
    // argument the demo does not take.
    if (optind < argc) {
        error = std::string("unexpected argument '") + argv[optind] + "'";
        return 2;
    }
    return checkCombinations(o, recordOnly, liveOnly, error);
}

void anchorOutputs(Options& o, const std::string& workDir) {
    // Empty paths (no recording) and absolute paths stay as they are. With workDir "/tmp/run",
    // "a.png" becomes "/tmp/run/a.png", and no second slash is added when workDir already ends in
    // one.
    const auto anchor = [&](std::string& path) {
        if (path.empty() || path[0] == '/') return;
        path = workDir + (!workDir.empty() && workDir.back() == '/' ? "" : "/") + path;
    };
    for (Shot& shot : o.shots) anchor(shot.path);
    anchor(o.recordPath);
}

}  // namespace rt
