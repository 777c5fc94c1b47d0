// Data folder: which files make one, what an error line names, where the installed folder lies
// and the order in which --data, the working directory and the installed folder are tried.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "runtime/DataFolder.h"

namespace {

// Folders under one temporary root: "complete" holds every essential file (empty files),
// "partial" the same but one train clip, "empty" nothing; "absent" does not exist.
class DataFolders : public testing::Test {
protected:
    // Runs once for the whole suite, so every test of the fixture shares these folders. Both
    // "complete" and "partial" are filled in full, and then the one clip is removed from
    // "partial".
    static void SetUpTestSuite() {
        char tmpl[] = "/tmp/nimbrel-datafolder-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        root_ = tmpl;
        for (const char* name : {"complete", "partial"}) fill(path(name));
        ASSERT_EQ(std::remove((path("partial") + "/" + kRemoved).c_str()), 0);
        ASSERT_EQ(mkdir(path("empty").c_str(), 0755), 0);
    }
    // Deletes the whole root along with anything tests made under it, such as "odd".
    static void TearDownTestSuite() {
        ASSERT_EQ(std::system(("rm -rf '" + root_ + "'").c_str()), 0);
    }
    static std::string path(const std::string& name) { return root_ + "/" + name; }

    static constexpr const char* kRemoved = "sound/train/train-57.ogg";

private:
    // Each file's parent folders are made first, walking from slash to slash. The walk starts at
    // index 1 so the absolute root's leading slash is never taken as a folder. mkdir failing on a
    // folder that already exists is ignored.
    static void fill(const std::string& dir) {
        for (const std::string& file : rt::essentialDataFiles()) {
            const std::string full = dir + "/" + file;
            for (size_t slash = full.find('/', 1); slash != std::string::npos;
                 slash = full.find('/', slash + 1))
                mkdir(full.substr(0, slash).c_str(), 0755);
            // Each file gets a single byte. The check looks only at which files are there, so the
            // contents do not matter.
            std::ofstream(full).put('x');
        }
    }
    // Set in SetUpTestSuite and read through path() by every test of the fixture.
    static std::string root_;
};

std::string DataFolders::root_;

}  // namespace

// The list holds 209 names with no duplicates, and the source data folder the build points to
// holds every one of them.
TEST(DataFolder, TheSourceDataHoldsEveryEssentialFile) {
    const std::vector<std::string>& files = rt::essentialDataFiles();
    EXPECT_EQ(files.size(), 209u);
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()).size(), files.size());
    const rt::DataFolderCheck check = rt::checkDataFolder(NIMBREL_DATA_DIR);
    EXPECT_TRUE(check.complete()) << rt::describeMissing(check);
    EXPECT_EQ(check.present, files.size());
}

TEST_F(DataFolders, CheckCountsWhatIsThereAndWhatIsMissing) {
    const rt::DataFolderCheck complete = rt::checkDataFolder(path("complete"));
    EXPECT_TRUE(complete.complete());
    EXPECT_EQ(rt::describeMissing(complete), "");

    const rt::DataFolderCheck partial = rt::checkDataFolder(path("partial"));
    EXPECT_FALSE(partial.complete());
    EXPECT_TRUE(partial.holdsData());
    EXPECT_EQ(partial.missing, std::vector<std::string>{kRemoved});
    EXPECT_EQ(rt::describeMissing(partial), std::string("missing ") + kRemoved);

    const rt::DataFolderCheck empty = rt::checkDataFolder(path("empty"));
    EXPECT_FALSE(empty.holdsData());
    // With all 209 missing, the message names the first three in list order and counts the other
    // 206.
    EXPECT_EQ(empty.missing.size(), 209u);
    EXPECT_EQ(rt::describeMissing(empty),
              "missing fonts/mono.ttf, fonts/FreeSans.ttf, models/lore.dae and 206 more of the "
              "demo's 209 files");

    // No folder at all: a missing path, a file, a folder where a file belongs.
    EXPECT_EQ(rt::describeMissing(rt::checkDataFolder(path("absent"))), "no such folder");
    const std::string file = path("complete") + "/" + rt::kCartModelFile;
    EXPECT_EQ(rt::describeMissing(rt::checkDataFolder(file)), "not a folder");
    EXPECT_FALSE(rt::checkDataFolder(file).holdsData());
    const std::string odd = path("odd");
    ASSERT_EQ(mkdir(odd.c_str(), 0755), 0);
    // A directory standing where an essential file belongs does not count as holding data.
    ASSERT_EQ(mkdir((odd + "/splinepoints.txt").c_str(), 0755), 0);
    EXPECT_FALSE(rt::checkDataFolder(odd).holdsData());
}

// One to three names are joined with commas and a final "and". Beyond three, only the first three
// are named. The total, 209, comes from the essential list, not from the check, which here is
// default-made with only its missing list set.
TEST(DataFolder, DescriptionNamesThreeFilesAndCountsTheRest) {
    const struct {
        std::vector<std::string> missing;
        const char* text;
    } cases[] = {
        {{"a"}, "missing a"},
        {{"a", "b"}, "missing a and b"},
        {{"a", "b", "c"}, "missing a, b and c"},
        {{"a", "b", "c", "d"}, "missing a, b, c and 1 more of the demo's 209 files"},
    };
    for (const auto& c : cases) {
        rt::DataFolderCheck check;
        check.missing = c.missing;
        EXPECT_EQ(rt::describeMissing(check), c.text);
    }
}

// The relative path is resolved against the program's folder, dropping "." and doubled slashes.
// ".." above the root stays at the root, so "/nimbrel" gives "/share/nimbrel". An absolute
// relative path is used as it is, without its trailing slash. An unknown program path, given as
// empty, gives no folder.
TEST(DataFolder, InstalledFolderLiesRelativeToTheProgram) {
    const struct {
        const char* exe;
        const char* relative;
        const char* dir;
    } cases[] = {
        {"/usr/bin/nimbrel", "../share/nimbrel", "/usr/share/nimbrel"},
        {"/opt/nimbrel/bin/nimbrel", "../share/nimbrel", "/opt/nimbrel/share/nimbrel"},
        {"/tmp/root/usr/./bin//nimbrel", "../share/nimbrel", "/tmp/root/usr/share/nimbrel"},
        {"/nimbrel", "../share/nimbrel", "/share/nimbrel"},
        {"/usr/games/nimbrel", "../../usr/share/games/nimbrel", "/usr/share/games/nimbrel"},
        {"/usr/bin/nimbrel", "/srv/nimbrel/", "/srv/nimbrel"},
        {"", "../share/nimbrel", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::installedDataDir(c.exe, c.relative), c.dir) << c.exe;
}

// A folder given with --data is used only if it is complete, and otherwise is an error with no
// fallback. Without it, the working directory wins if it holds any of the files, even a damaged
// copy. Otherwise the installed folder must be complete. When the installed folder fails, its
// error also says that the working directory held nothing.
TEST_F(DataFolders, ChoiceTriesDataThenWorkingDirectoryThenInstalled) {
    const std::string complete = path("complete"), partial = path("partial"), empty = path("empty"),
                      absent = path("absent");
    const struct {
        std::string given, work, installed;
        std::string dir;    // the folder chosen, or
        std::string error;  // the error line, exactly
    } cases[] = {
        {complete, empty, "", complete, ""},
        {partial, complete, complete, "", "data folder " + partial + ": missing " + kRemoved},
        {absent, complete, complete, "", "data folder " + absent + ": no such folder"},
        {empty, complete, complete, "", "data folder " + empty +
             ": missing fonts/mono.ttf, fonts/FreeSans.ttf, models/lore.dae and 206 more of the "
             "demo's 209 files"},
        {"", complete, partial, complete, ""},
        // A damaged copy in the working directory is still the data the user means.
        {"", partial, complete, partial, ""},
        {"", empty, complete, complete, ""},
        {"", absent, complete, complete, ""},
        {"", empty, partial, "", "data folder " + partial + ": missing " + kRemoved +
             " (and the working directory " + empty + " holds none of the demo's files; give "
             "--data DIR)"},
        {"", empty, absent, "", "data folder " + absent + ": no such folder (and the working "
             "directory " + empty + " holds none of the demo's files; give --data DIR)"},
        {"", empty, "", "", "no data folder: the working directory " + empty +
             " holds none of the demo's files; give --data DIR"},
    };
    for (const auto& c : cases) {
        const rt::DataChoice choice = rt::chooseDataDir(c.given, c.work, c.installed);
        EXPECT_EQ(choice.dir, c.dir) << c.given << " | " << c.work << " | " << c.installed;
        EXPECT_EQ(choice.error, c.error) << c.given << " | " << c.work << " | " << c.installed;
    }
}

// Both paths are absolute. The program path names this test binary and can be executed, and the
// working directory is the same folder as "." by inode.
TEST(DataFolder, ProgramAndWorkingDirectoryAreAbsolute) {
    const std::string exe = rt::executablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_EQ(exe.substr(exe.rfind('/') + 1), "test_runtime");
    EXPECT_EQ(access(exe.c_str(), X_OK), 0);
    const std::string work = rt::currentDirectory();
    ASSERT_FALSE(work.empty());
    EXPECT_EQ(work[0], '/');
    struct stat a, b;
    ASSERT_EQ(stat(work.c_str(), &a), 0);
    ASSERT_EQ(stat(".", &b), 0);
    EXPECT_EQ(a.st_ino, b.st_ino);
}
