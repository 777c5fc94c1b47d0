// Tests of the spline sample file reader, buildSpline and the tunnel choreography's use of "splinepoints.txt".
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cgy/Choreography.h"
#include "cgy/SplineFile.h"
#include "cgy/TunnelChoreography.h"

namespace {

using cgy::Point;
using Segments = std::vector<std::vector<Point>>;

// Compares each coordinate within tol.
void expectPoint(const Point& p, float x, float y, float z, float tol = 1e-5f) {
    EXPECT_NEAR(p.x, x, tol);
    EXPECT_NEAR(p.y, y, tol);
    EXPECT_NEAR(p.z, z, tol);
}

// Runs each test in a fresh empty working directory.
class SplineDirTest : public ::testing::Test {
protected:
    // The test saves the working directory and then moves into a new directory made by mkdtemp.
    // This keeps the relative "splinepoints.txt" of one test away from every other run.
    void SetUp() override {
        char buf[4096];
        ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
        oldDir_ = buf;
        char tmpl[] = "/tmp/cgy-spline-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    // The file is removed before returning to the old directory, because rmdir only removes an
    // empty directory.
    void TearDown() override {
        std::remove("splinepoints.txt");
        EXPECT_EQ(chdir(oldDir_.c_str()), 0);
        rmdir(dir_.c_str());
    }
    // ASSERT_NE here returns only from this helper, not from the test, because it is a void
    // function.
    static void writeFile(const std::string& text) {
        std::FILE* f = std::fopen("splinepoints.txt", "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

private:
    std::string oldDir_, dir_;
};

// Each record is "segment x y z" and is appended to seg[segment] in file order. The trailing blank
// line adds nothing, and segment 0 receives nothing.
TEST_F(SplineDirTest, RecordsAreAssembledPerSegmentInFileOrder) {
    writeFile("2 1 1 1\n1 0 0 0\n3 1.5 -2 40\n2 2 2 2\n1 0.5 0 0\n\n");
    Segments seg(4);
    const cgy::SplineReadResult r = cgy::readSplineSamples("splinepoints.txt", seg);
    EXPECT_TRUE(r.readable);
    EXPECT_EQ(r.records, 5);
    EXPECT_TRUE(seg[0].empty());
    ASSERT_EQ(seg[1].size(), 2u);
    expectPoint(seg[1][0], 0.f, 0.f, 0.f);
    expectPoint(seg[1][1], 0.5f, 0.f, 0.f);
    ASSERT_EQ(seg[2].size(), 2u);
    expectPoint(seg[2][0], 1.f, 1.f, 1.f);
    expectPoint(seg[2][1], 2.f, 2.f, 2.f);
    ASSERT_EQ(seg[3].size(), 1u);
    expectPoint(seg[3][0], 1.5f, -2.f, 40.f);
}

TEST_F(SplineDirTest, ReadingStopsAtTheFirstIncompleteRecord) {
    // "1 2 x 3" cannot be parsed, so reading ends there and the valid third line is never reached.
    writeFile("1 0 0 0\n1 2 x 3\n1 5 5 5\n");
    Segments seg(2);
    EXPECT_EQ(cgy::readSplineSamples("splinepoints.txt", seg).records, 1);
    EXPECT_EQ(seg[1].size(), 1u);
}

// With 3 segments, 7 and -1 are out of range. They are counted as skipped and produce one warning
// each, naming the file and the segment number.
TEST_F(SplineDirTest, OutOfRangeSegmentIsSkippedWithOneWarningEach) {
    writeFile("1 0 0 0\n7 9 9 9\n-1 8 8 8\n2 1 1 1\n");
    Segments seg(3);
    ::testing::internal::CaptureStderr();
    const cgy::SplineReadResult r = cgy::readSplineSamples("splinepoints.txt", seg);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.records, 2);
    EXPECT_EQ(r.skipped, 2);
    EXPECT_EQ(seg[1].size(), 1u);
    EXPECT_EQ(seg[2].size(), 1u);
    // If there were no newline, npos + 1 would wrap to 0, which the next assertion rules out.
    const size_t second = err.find('\n') + 1;
    ASSERT_NE(second, 0u);
    const std::string first = err.substr(0, second);
    EXPECT_EQ(first.rfind("w> ", 0), 0u) << err;
    EXPECT_NE(first.find("splinepoints.txt"), std::string::npos) << err;
    EXPECT_NE(first.find(" 7 "), std::string::npos) << err;
    EXPECT_EQ(err.substr(second).rfind("w> ", 0), 0u) << err;
    EXPECT_NE(err.substr(second).find(" -1 "), std::string::npos) << err;
    // The second line must end at the very end of the output, so there are exactly two lines.
    EXPECT_EQ(err.find('\n', second) + 1, err.size()) << err;  // exactly two lines
}

TEST_F(SplineDirTest, SampleNotFiniteOrFarOutIsSkippedWithItsLineNumber) {
    writeFile("1 0 0 0\n"
              "1 nan 0 0\n"
              "1 0 inf 0\n"
              "1 0 0 1e39\n"
              "1 1000001 0 0\n"
              "1 1 1 1\n"
              "1 -1e6 0 1e6\n"
              "\n"
              "1 0 -INF 0\n"
              "2 -2e6 0 0 1 2 2 2\n");
    Segments seg(3);
    ::testing::internal::CaptureStderr();
    const cgy::SplineReadResult r = cgy::readSplineSamples("splinepoints.txt", seg);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(r.badSamples, 6);
    ASSERT_EQ(seg[1].size(), 4u);
    expectPoint(seg[1][0], 0.f, 0.f, 0.f);
    expectPoint(seg[1][1], 1.f, 1.f, 1.f);
    // A tolerance of 0 requires -1e6 and 1e6 to be kept exactly.
    expectPoint(seg[1][2], -1e6f, 0.f, 1e6f, 0.f);  // the limit itself is kept
    expectPoint(seg[1][3], 2.f, 2.f, 2.f);         // the second record on line 10
    // Segment 2's only record was bad, so it stays empty.
    EXPECT_TRUE(seg[2].empty());
    std::vector<std::string> lines;
    // This splits the captured output on newlines. Any text after the last newline is dropped.
    for (size_t at = 0, end; (end = err.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(err.substr(at, end - at));
    ASSERT_EQ(lines.size(), 6u) << err;
    const int lineNumbers[] = {2, 3, 4, 5, 9, 10};
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind("w> splinepoints.txt:" + std::to_string(lineNumbers[i]) + ": ", 0), 0u) << lines[i];
}

// No file exists yet, so the read reports it as unreadable. The tunnel's constructor is expected
// to warn with the file name and still give finite positions.
TEST_F(SplineDirTest, MissingOrEmptyFileIsReportedByTheTunnel) {
    Segments seg(2);
    EXPECT_FALSE(cgy::readSplineSamples("splinepoints.txt", seg).readable);
    {
        ::testing::internal::CaptureStderr();
        cgy::TunnelChoreography tunnel;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_FALSE(tunnel.splineLoaded());
        EXPECT_NE(err.find("splinepoints.txt"), std::string::npos);
        // Still safe to ask: every state collapses to its own position.
        EXPECT_TRUE(std::isfinite(tunnel.positionAt(0, 10.0).x));
    }
    writeFile("");
    ::testing::internal::CaptureStderr();
    cgy::TunnelChoreography emptyFile;
    ::testing::internal::GetCapturedStderr();
    // A file that exists but is empty also leaves the spline unloaded.
    EXPECT_FALSE(emptyFile.splineLoaded());
}

// Four states Q0..Q3 built like the tunnel (path density 0), recording what readSegments receives.
class SplineChoreography : public cgy::Choreography {
public:
    SplineChoreography() {
        setObjectCount(1);
        const Point q[] = {Point(0.f, 0.f, 0.f), Point(1.f, 0.f, 0.f), Point(1.f, 0.f, 1.f), Point(3.f, 0.f, 1.f)};
        // There are four control points at y = 0. The path density is 0, so each state after the
        // first has a two-point path.
        for (int i = 0; i < 4; ++i) {
            cgy::State* s = newState("q" + std::to_string(i));
            s->setPosition(0, q[i]);
            // State 0 has no predecessor, so its path is not built.
            if (i > 0) s->buildPaths(nullptr, 0.f);
            appendState(s);
        }
        // The test checks that buildSpline passes a resolution of 100 through to readSegments.
        buildSpline(0, 100);
    }
    void readSegments(Segments& segments, const std::vector<Point>& controlPoints, const std::vector<int>& counts,
                      int resolution) override {
        // The arguments are recorded before the base reader runs, so tests can inspect them after
        // construction.
        seenControlPoints = controlPoints;
        seenCounts = counts;
        seenResolution = resolution;
        Choreography::readSegments(segments, controlPoints, counts, resolution);
    }
    std::vector<Point> seenControlPoints;
    std::vector<int> seenCounts;
    int seenResolution = 0;
};

TEST_F(SplineDirTest, BuildSplineInstallsSamplesAndStatePositions) {
    // Segment 1: two samples; segment 2: none; segment 3: the last stretch with its end point.
    writeFile("1 0 0 0\n3 1 0 1\n1 0.5 0.5 0\n3 2 0 1.5\n3 3 0 1\n");
    SplineChoreography c;
    EXPECT_TRUE(c.splineLoaded());
    // The exact counts list handed to readSegments is pinned here.
    EXPECT_EQ(c.seenCounts, (std::vector<int>{0, 1, 1, 2}));
    ASSERT_EQ(c.seenControlPoints.size(), 4u);
    expectPoint(c.seenControlPoints[2], 1.f, 0.f, 1.f);
    expectPoint(c.seenControlPoints[3], 3.f, 0.f, 1.f);
    EXPECT_EQ(c.seenResolution, 100);

    cgy::ObjectState* s1 = c.state(1)->object(0);
    // State 1 holds (0,0,0), (0.5,0.5,0) and (1,0,0). Its duration is two legs of √0.5 each, about
    // 1.414.
    ASSERT_EQ(s1->sampleCount(), 3);  // two file samples + the state's own position
    expectPoint(s1->samples()[1], 0.5f, 0.5f, 0.f);
    expectPoint(s1->samples()[2], 1.f, 0.f, 0.f);
    EXPECT_NEAR(s1->duration(), std::sqrt(0.5) * 2, 1e-5);

    // An empty segment leaves only the state's position: no time spent, the object jumps there.
    EXPECT_EQ(c.state(2)->object(0)->sampleCount(), 1);
    // Segment 2 had no samples, so object 0 jumps to Q2 and spends no time in state 2.
    EXPECT_EQ(c.state(2)->duration(0), 0.0);

    // The last state gets its samples only, timed lazily on first use.
    cgy::ObjectState* s3 = c.state(3)->object(0);
    // The last state's samples come from segment 3's three records, whose final record is its end
    // point, and they stay untimed until first queried.
    EXPECT_FALSE(s3->timesBuilt());
    EXPECT_EQ(s3->sampleCount(), 3);
    // The whole ride starts at Q0 and ends at Q3.
    expectPoint(c.positionAt(0, c.duration(0)), 3.f, 0.f, 1.f);
    expectPoint(c.positionAt(0, 0.0), 0.f, 0.f, 0.f);
}

// The damaged file holds the same good records with NaN, 1e39 and -inf lines mixed in. Once those
// are skipped, the duration and every sampled position must equal the clean ride's exactly.
TEST_F(SplineDirTest, RideGoesOnAsIfTheDamagedSampleWereMissing) {
    const std::string good = "1 0 0 0\n1 0.5 0.5 0\n3 1 0 1\n3 2 0 1.5\n3 3 0 1\n";
    writeFile(good);
    SplineChoreography clean;
    writeFile("1 0 0 0\n1 nan 0 0\n1 0.5 0.5 0\n3 1 0 1\n3 1e39 0 0\n3 2 0 1.5\n3 0 -inf 0\n3 3 0 1\n");
    ::testing::internal::CaptureStderr();
    SplineChoreography damaged;
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(damaged.splineLoaded());
    EXPECT_EQ(damaged.duration(0), clean.duration(0));
    // Sampling runs 0.5 past the end so the clamped tail is compared too.
    for (double t = 0.0; t <= clean.duration(0) + 0.5; t += 0.25) {
        SCOPED_TRACE(t);
        const Point a = clean.positionAt(0, t), b = damaged.positionAt(0, t);
        EXPECT_EQ(a.x, b.x);
        EXPECT_EQ(a.y, b.y);
        EXPECT_EQ(a.z, b.z);
    }
}

// The committed track: long enough for the ride and never running vertically.
TEST(TunnelDataTest, CommittedSamplesGiveASmoothLongRide) {
    // The test moves into the committed data directory so the tunnel reads the real
    // "splinepoints.txt", then moves back.
    char buf[4096];
    ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
    const std::string oldDir = buf;
    ASSERT_EQ(chdir(NIMBREL_DATA_DIR), 0);
    cgy::TunnelChoreography tunnel;
    ASSERT_EQ(chdir(oldDir.c_str()), 0);

    ASSERT_TRUE(tunnel.splineLoaded());
    EXPECT_EQ(tunnel.name(), "TunnelChoreography");
    // There are 29 states named "t0" to "t28".
    ASSERT_EQ(tunnel.stateCount(), 29);
    for (int i = 0; i < 29; ++i) EXPECT_EQ(tunnel.state(i)->name(), "t" + std::to_string(i));
    const double end = tunnel.duration(0);
    EXPECT_GT(end, 206.0);

    const std::vector<Point> p = cgy::TunnelChoreography::controlPoints();
    expectPoint(tunnel.positionAt(0, 0.0), p[0].x, p[0].y, p[0].z);
    double t = 0.0;
    // Adding up state durations gives the time of each state boundary, where the object must be at
    // that state's control point.
    for (int i = 1; i < 29; ++i) {
        t += tunnel.state(i)->duration(0);
        expectPoint(tunnel.positionAt(0, t), p[i].x, p[i].y, p[i].z, 1e-4f);
    }

    // The path frame's direction (C - B over +-0.001) keeps a clear horizontal part everywhere.
    double smallest = 1.0;
    // A central difference over ±0.001 gives the local direction. hypot(dx, dz) / len is its
    // horizontal share, and a value above 0.01 keeps it more than about 0.57° away from vertical.
    for (double s = 0.0; s < end - 0.002; s += 0.01) {
        const Point b = tunnel.positionAt(0, s - 0.001), c = tunnel.positionAt(0, s + 0.001);
        const double dx = c.x - b.x, dy = c.y - b.y, dz = c.z - b.z;
        const double len = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A zero length would mean the object stands still around s, leaving no direction to build
        // the frame from.
        ASSERT_GT(len, 0.0) << "degenerate frame at s = " << s;
        smallest = std::min(smallest, std::hypot(dx, dz) / len);
    }
    EXPECT_GT(smallest, 0.01);
}

}  // namespace
