// DataFolder: stat() over the essential files, and the order in which folders are tried.
#include "runtime/DataFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cgy/SplineFile.h"

namespace rt {

namespace {

// How many missing files an error line names before it counts the rest.
constexpr size_t kNamedMissing = 3;

// The folder part of path ("/usr/bin/nimbrel" -> "/usr/bin"; "nimbrel" -> ".").
std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // A slash at index 0 means the file sits in the root, so the folder is "/" and not an empty
    // string.
    return slash == 0 ? "/" : path.substr(0, slash);
}

// path with empty and "." parts dropped and each ".." folding the part before it; an absolute
// path stays absolute ("/.." is "/").
std::string fold(const std::string& path) {
    const bool absolute = !path.empty() && path[0] == '/';
    std::vector<std::string> parts;
    size_t begin = 0;
    // The test uses <= so that the part after the last slash is visited too, including an empty
    // one when the path ends in a slash.
    while (begin <= path.size()) {
        size_t end = path.find('/', begin);
        if (end == std::string::npos) end = path.size();
        const std::string part = path.substr(begin, end - begin);
        if (part == "..") {
            // A ".." drops the part before it. With nothing to drop, a relative path keeps it and
            // an absolute one discards it: "a/../../b" gives "../b", and "/../b" gives "/b".
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        begin = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    // A path that folds away entirely, such as "" or "a/..", becomes ".".
    return out.empty() ? "." : out;
}

}  // namespace

const std::vector<std::string>& essentialDataFiles() {
    // The list is built once, on the first call, and every later call returns the same vector.
    static const std::vector<std::string> files = [] {
        std::vector<std::string> f = {kMonoFontFile, kSansFontFile, kCartModelFile,
                                      kTunnelMusicFile};
        // The clip names run from prefix + "0.ogg" to prefix + (kTrainClipCount - 1) + ".ogg".
        for (int i = 0; i < kTrainClipCount; ++i)
            f.push_back(kTrainClipPrefix + std::to_string(i) + ".ogg");
        f.push_back(kSplineFile);
        f.push_back(kPondMusicFile);
        f.push_back(kPondSongFile);
        f.push_back(kPondNoteFile);
        return f;
    }();
    return files;
}

DataFolderCheck checkDataFolder(const std::string& dir) {
    DataFolderCheck check;
    struct stat st;
    // When stat fails, present stays 0 and missing stays empty, so both complete() and holdsData()
    // are false because problem is set.
    if (stat(dir.c_str(), &st) != 0) {
        check.problem = errno == ENOENT ? "no such folder" : std::strerror(errno);
        return check;
    }
    if (!S_ISDIR(st.st_mode)) {
        check.problem = "not a folder";
        return check;
    }
    for (const std::string& file : essentialDataFiles()) {
        const std::string path = dir + "/" + file;
        // Only a regular file counts. A folder or a broken link with the right name is listed as
        // missing.
        if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            ++check.present;
        else
            check.missing.push_back(file);
    }
    return check;
}

std::string describeMissing(const DataFolderCheck& check) {
    if (!check.problem.empty()) return check.problem;
    const std::vector<std::string>& missing = check.missing;
    if (missing.empty()) return std::string();
    // At most kNamedMissing files are named, and " and " goes before the last one only when every
    // file is named. For {a, b, c}, the text is "missing a, b and c". For five files, it is
    // "missing a, b, c and 2 more of the demo's N files".
    const size_t named = missing.size() > kNamedMissing ? kNamedMissing : missing.size();
    std::string text = "missing " + missing[0];
    for (size_t i = 1; i < named; ++i)
        text += (i + 1 == named && named == missing.size() ? " and " : ", ") + missing[i];
    if (named < missing.size())
        text += " and " + std::to_string(missing.size() - named) + " more of the demo's " +
                std::to_string(essentialDataFiles().size()) + " files";
    return text;
}

std::string installedDataDir(const std::string& exePath, const std::string& relative) {
    // An empty exePath means executablePath failed, so there is no installed folder, and
    // chooseDataDir then skips that step.
    if (exePath.empty()) return std::string();
    // An absolute relative path ignores the program's folder and is only folded.
    if (!relative.empty() && relative[0] == '/') return fold(relative);
    return fold(folderOf(exePath) + "/" + relative);
}

DataChoice chooseDataDir(const std::string& given, const std::string& workDir,
                         const std::string& installed) {
    DataChoice choice;
    // An explicit folder is never replaced by a fallback: it is used complete or reported.
    if (!given.empty()) {
        const DataFolderCheck check = checkDataFolder(given);
        if (check.complete())
            choice.dir = given;
        else
            choice.error = "data folder " + given + ": " + describeMissing(check);
        return choice;
    }
    // The working directory needs only one essential file to be chosen, so a damaged copy is still
    // preferred over the installed folder.
    if (checkDataFolder(workDir).holdsData()) {
        choice.dir = workDir;
        return choice;
    }
    const std::string elsewhere =
        "the working directory " + workDir + " holds none of the demo's files; give --data DIR";
    if (installed.empty()) {
        choice.error = "no data folder: " + elsewhere;
        return choice;
    }
    const DataFolderCheck check = checkDataFolder(installed);
    if (check.complete())
        choice.dir = installed;
    else
        choice.error = "data folder " + installed + ": " + describeMissing(check) + " (and " +
                       elsewhere + ")";
    return choice;
}

std::string currentDirectory() {
    // On ERANGE the buffer doubles and getcwd is tried again. Any other error, or a buffer already
    // past 1 MiB, gives ".".
    std::vector<char> buffer(4096);
    for (;;) {
        if (getcwd(buffer.data(), buffer.size())) return buffer.data();
        if (errno != ERANGE || buffer.size() > (1u << 20)) return ".";
        buffer.resize(buffer.size() * 2);
    }
}

std::string executablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink writes no terminating NUL. A result that fills the whole buffer may be cut
        // short, so the buffer grows and the call is repeated.
        const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return std::string();
        if (static_cast<size_t>(n) < buffer.size()) return std::string(buffer.data(), n);
        if (buffer.size() > (1u << 20)) return std::string();
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace rt
