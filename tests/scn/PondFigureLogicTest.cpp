// Pond light figures: the figure table before and after the singer, positions, eye space.
#include <gtest/gtest.h>

#include <algorithm>

#include "cde/NimbrelObstacleMap.h"
#include "cgy/DanceChoreography.h"
#include "cgy/SingerChoreography.h"
#include "cgy/SingleChoreography.h"
#include "scn/PondFigureLogic.h"

namespace {

// The singer's hand-over time in milliseconds; the fixture passes it to the cast unchanged and to
// the singer choreography in seconds.
constexpr double kSingerMs = 50000.0;

// The pond's three figure choreographies, built once (the dance takes a moment).
class PondFigures : public ::testing::Test {
protected:
    // Runs once for the whole suite, so the dance is built only once. The obstacle map is created
    // before the dance that takes it, and TearDownTestSuite deletes in reverse order so the dance
    // goes before its map.
    static void SetUpTestSuite() {
        map_ = new cde::NimbrelObstacleMap();
        single_ = new cgy::SingleChoreography();
        dance_ = new cgy::DanceChoreography(map_);
        singer_ = new cgy::SingerChoreography();
        // The offset is given in seconds: 50000 / 1000 = 50.
        singer_->setStartOffset(kSingerMs / 1000.0);
        cast_.single = single_;
        cast_.singer = singer_;
        cast_.dance = dance_;
        cast_.singerStartMs = kSingerMs;
    }
    static void TearDownTestSuite() {
        delete singer_;
        delete dance_;
        delete single_;
        delete map_;
    }
    // Counts which indices from -40 to 40 figureShown accepts at time t. The expected counts are
    // 50 before the singer and 31 from it on.
    static int shownCount(double t) {
        int n = 0;
        for (int i = -40; i <= 40; ++i) n += scn::figureShown(i, t, kSingerMs) ? 1 : 0;
        return n;
    }
    // These are static inline members, so every test shares the one cast built in SetUpTestSuite
    // without a definition outside the class.
    static inline cde::NimbrelObstacleMap* map_ = nullptr;
    static inline cgy::SingleChoreography* single_ = nullptr;
    static inline cgy::DanceChoreography* dance_ = nullptr;
    static inline cgy::SingerChoreography* singer_ = nullptr;
    static inline scn::PondCast cast_;
};

// Compares each coordinate with EXPECT_FLOAT_EQ and tags any failure with the figure's name and
// time.
void expectAt(const cgy::Point& got, const cgy::Point& want, const char* what, double t) {
    EXPECT_FLOAT_EQ(got.x, want.x) << what << " at " << t;
    EXPECT_FLOAT_EQ(got.y, want.y) << what << " at " << t;
    EXPECT_FLOAT_EQ(got.z, want.z) << what << " at " << t;
}

}  // namespace

// The switch is inclusive at singerStartMs: 49999.9 ms still shows 50 figures, and 50000.0 ms
// already shows 31.
TEST_F(PondFigures, FiftyFiguresBeforeTheSingerThenThirtyOne) {
    const struct {
        double t;
        int shown;
    } cases[] = {{0.0, 50}, {30000.0, 50}, {49999.9, 50}, {50000.0, 31}, {80000.0, 31}, {105000.0, 31}};
    for (const auto& c : cases) EXPECT_EQ(shownCount(c.t), c.shown) << c.t;
}

// The wisp (-1) and its sparks (-k for spark k-1) read the single choreography at t/1000. The
// dancers (0..29) read the dance at t/100, which is ten times as fast a clock.
TEST_F(PondFigures, WispTrailAndDancersFollowTheirChoreographiesBeforeTheSinger) {
    for (double t : {0.0, 3000.0, 30000.0, 49999.0}) {
        const scn::PondFigure wisp = scn::figureAt(-1, t, cast_);
        expectAt(wisp.position, single_->positionAt(0, t / 1000.0), "wisp", t);
        EXPECT_EQ(wisp.scale, 1.f);
        EXPECT_EQ(wisp.sizeIndex, 1);
        // The trail: -2 is spark 1, right behind the wisp; -20 is spark 19.
        expectAt(scn::figureAt(-2, t, cast_).position, single_->positionAt(1, t / 1000.0), "spark 1", t);
        expectAt(scn::figureAt(-20, t, cast_).position, single_->positionAt(19, t / 1000.0), "spark 19", t);
        for (int i : {0, 14, 15, 29}) {
            const scn::PondFigure d = scn::figureAt(i, t, cast_);
            expectAt(d.position, dance_->positionAt(i, t / 100.0), "dancer", t);
            EXPECT_EQ(d.sizeIndex, 0);
            EXPECT_EQ(d.scale, 1.f);
        }
    }
    // While the wisp flies its trail lags behind it.
    const cgy::Point a = scn::figureAt(-1, 1000.0, cast_).position;
    const cgy::Point b = scn::figureAt(-20, 1000.0, cast_).position;
    EXPECT_GT(a.z, b.z);
}

// The scale is y² + 1. At y = -1 this gives 2, and at y = 1.5 it gives 2.25 + 1 = 3.25.
TEST_F(PondFigures, TheFaceRisesFromUnderTheWaterWithScaleYSquaredPlusOne) {
    const struct {
        double t;
        float y;
        float scale;
    } cases[] = {{50000.0, -1.f, 2.f}, {60000.0, 1.5f, 3.25f}, {104000.0, 1.5f, 3.25f}};
    for (const auto& c : cases) {
        const scn::PondFigure f = scn::figureAt(-1, c.t, cast_);
        EXPECT_FLOAT_EQ(f.position.x, -1.f) << c.t;
        EXPECT_FLOAT_EQ(f.position.y, c.y) << c.t;
        EXPECT_FLOAT_EQ(f.position.z, -2.8f) << c.t;
        EXPECT_FLOAT_EQ(f.scale, c.scale) << c.t;
        EXPECT_EQ(f.sizeIndex, 1);
    }
    // On its way up the face passes the surface and its scale dips to 1 there.
    float smallest = 10.f;
    // Samples every 10 ms while the face rises from -1 to 1.5. Since the scale is y² + 1, its
    // minimum is 1 where y crosses 0, and the 10 ms step keeps the sampled minimum under 1.01.
    for (double t = 50000.0; t < 54000.0; t += 10.0)
        smallest = std::min(smallest, scn::figureAt(-1, t, cast_).scale);
    EXPECT_LT(smallest, 1.01f);
    EXPECT_GE(smallest, 1.f);
}

// The view is column-major, with its translation in elements 12..14. The rotation maps (4, 5, 6)
// to (6, 5, -4), and adding (1, 2, 3) gives (7, 7, -1).
TEST(PondEyeSpace, TranslationPartOfViewTimesTranslation) {
    // A view turning 90 degrees about y (x -> -z, z -> x) and moving by (1, 2, 3).
    const float view[16] = {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 1, 2, 3, 1};
    // Receives the eye-space x, y and z.
    float out[3];
    scn::eyeSpacePosition(view, cgy::Point(4.f, 5.f, 6.f), out);
    EXPECT_FLOAT_EQ(out[0], 6.f + 1.f);
    EXPECT_FLOAT_EQ(out[1], 5.f + 2.f);
    EXPECT_FLOAT_EQ(out[2], -4.f + 3.f);
}
