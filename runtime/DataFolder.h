// DataFolder: the folder the demo reads its data from (--data, the working directory or the
// installed folder beside the program) and whether a folder holds that data.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "core/DataFiles.h"

namespace rt {

// The files the demo cannot play through without are named in core/DataFiles.h.
using core::kCartModelFile;
using core::kMonoFontFile;
using core::kPondMusicFile;
using core::kPondNoteFile;
using core::kPondSongFile;
using core::kSansFontFile;
using core::kSplineFile;
using core::kTrainClipCount;
using core::kTrainClipPrefix;
using core::kTunnelMusicFile;

// Every file above and the spline samples, in the order the demo first needs them (209 files).
const std::vector<std::string>& essentialDataFiles();

// What a folder holds of the essential files.
struct DataFolderCheck {
    std::string problem;               // why the path is no folder ("no such folder", ...); empty: a folder
    size_t present = 0;                // essential files found there as regular files
    std::vector<std::string> missing;  // essential files not found there, in list order

    // Every essential file is there.
    bool complete() const { return problem.empty() && missing.empty(); }
    // Some essential file is there: a data folder, perhaps a damaged one.
    bool holdsData() const { return problem.empty() && present > 0; }
};

// Looks for every essential file under dir (stat only; nothing is opened).
DataFolderCheck checkDataFolder(const std::string& dir);

// What the check misses, for an error line: "no such folder", "missing fonts/mono.ttf", "missing
// a, b, c and 206 more of the demo's 209 files". Empty for a complete folder.
std::string describeMissing(const DataFolderCheck& check);

// The installed data folder of a program at exePath: relative to the program's folder, "."
// and ".." folded ("/usr/bin/nimbrel", "../share/nimbrel" -> "/usr/share/nimbrel"). Empty when
// exePath is empty.
std::string installedDataDir(const std::string& exePath, const std::string& relative);

// The folder to run in, or the error line (without its "e> ") when there is none.
struct DataChoice {
    std::string dir;
    std::string error;
};

// given (--data; empty: none) must be complete. Otherwise the working directory is taken when
// it holds data, complete or not (a damaged copy then fails at its first missing file, as the
// demo always has); otherwise the installed folder (empty: none) when it is complete.
DataChoice chooseDataDir(const std::string& given, const std::string& workDir,
                         const std::string& installed);

// The working directory as an absolute path ("." when it cannot be read).
std::string currentDirectory();
// The running program's file, from /proc/self/exe; empty when it cannot be read.
std::string executablePath();

}  // namespace rt
