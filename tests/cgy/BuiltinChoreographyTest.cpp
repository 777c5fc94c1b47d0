// Tests of the built-in choreographies: state names, per-state durations, trail delay and start positions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cgy/BlendChoreography.h"
#include "cgy/CreditChoreography.h"
#include "cgy/NimbrelCameraChoreography.h"
#include "cgy/SingerChoreography.h"
#include "cgy/SingleChoreography.h"
#include "cgy/TitleChoreography.h"

namespace {

using Factory = std::function<std::unique_ptr<cgy::Choreography>()>;

// Wraps default construction in a factory, so each row and each loop builds its own fresh
// choreography.
template <class T>
Factory make() {
    return [] { return std::unique_ptr<cgy::Choreography>(new T); };
}

// One chain's expected class name, object count and state names in state order.
struct Chain {
    const char* className;
    Factory create;
    int objects;
    std::vector<std::string> names;
};

// Every state must report the same object count as its chain.
TEST(BuiltinChoreographyTest, ClassNamesObjectCountsAndStateNames) {
    const Chain chains[] = {
        {"TitleChoreography", make<cgy::TitleChoreography>(), 1, {"Center", "Top"}},
        {"CreditChoreography", make<cgy::CreditChoreography>(), 1, {"Below-bottom", "Bottom", "Top", "Above-top"}},
        {"BlendChoreography", make<cgy::BlendChoreography>(), 1, {"Far", "Near"}},
        {"NimbrelCameraChoreography", make<cgy::NimbrelCameraChoreography>(), 2, {"PosA", "PosB"}},
        {"SingerChoreography", make<cgy::SingerChoreography>(), 1, {"Underwater", "Visible"}},
        {"SingleChoreography", make<cgy::SingleChoreography>(), 20,
         {"Left-outside", "Center-0", "Center-1", "Right-front-outside-0", "Right-front-outside-1", "Center-right-0",
          "Center-right-1", "Right-back-0", "Right-back-1", "Right-back-2", "Center-near-0", "Center-near-1",
          "Center-near-2", "Center-not-so-near-0", "Center-not-so-near-0", "Dancing"}},
    };
    for (const Chain& chain : chains) {
        const std::unique_ptr<cgy::Choreography> c = chain.create();
        EXPECT_EQ(c->name(), chain.className);
        EXPECT_EQ(c->objectCount(), chain.objects) << chain.className;
        // ASSERT stops this chain's checks before names is indexed past its end when the counts
        // differ.
        ASSERT_EQ(c->stateCount(), static_cast<int>(chain.names.size())) << chain.className;
        for (int i = 0; i < c->stateCount(); ++i) {
            EXPECT_EQ(c->state(i)->name(), chain.names[static_cast<size_t>(i)]) << chain.className << " " << i;
            EXPECT_EQ(c->state(i)->objectCount(), chain.objects);
        }
    }
}

// One expected duration of one object in one state, compared to three significant digits.
struct About {
    const char* className;
    Factory create;
    int object;
    int state;
    double expected;  // to three significant digits
};

// Rows start at state 1; state 0 is not checked. The Single rows share one factory but still build
// a new object per row.
TEST(BuiltinChoreographyTest, StateDurationsMatchTheTables) {
    const Factory single = make<cgy::SingleChoreography>();
    const About rows[] = {
        {"Title", make<cgy::TitleChoreography>(), 0, 1, 0.320},
        {"Credit", make<cgy::CreditChoreography>(), 0, 1, 62.8},
        {"Credit", make<cgy::CreditChoreography>(), 0, 2, 200},
        {"Credit", make<cgy::CreditChoreography>(), 0, 3, 62.8},
        {"Blend", make<cgy::BlendChoreography>(), 0, 1, 0.400},
        {"Camera", make<cgy::NimbrelCameraChoreography>(), 0, 1, 2.50},
        {"Camera", make<cgy::NimbrelCameraChoreography>(), 1, 1, 3.57},
        {"Singer", make<cgy::SingerChoreography>(), 0, 1, 3.34},
        {"Single", single, 0, 1, 1.50},   {"Single", single, 0, 2, 4},      {"Single", single, 0, 3, 1.49},
        {"Single", single, 0, 4, 2.46},   {"Single", single, 0, 5, 1.65},   {"Single", single, 0, 6, 5},
        {"Single", single, 0, 7, 0.677},  {"Single", single, 0, 8, 3},      {"Single", single, 0, 9, 3.67},
        {"Single", single, 0, 10, 0.619}, {"Single", single, 0, 11, 4.10},  {"Single", single, 0, 12, 10},
        {"Single", single, 0, 13, 4.04},  {"Single", single, 0, 14, 2},     {"Single", single, 0, 15, 2.47},
    };
    for (const About& row : rows) {
        const std::unique_ptr<cgy::Choreography> c = row.create();
        const double d = c->state(row.state)->duration(row.object);
        // Three significant digits: within half a unit of the third digit.
        const double unit = std::pow(10.0, std::floor(std::log10(row.expected)) - 2);
        EXPECT_NEAR(d, row.expected, 0.5 * unit) << row.className << " state " << row.state << " object "
                                                 << row.object;
    }
}

// Up to and including the start offset the title stays at its first position (0, 0), and at 10 s
// it has reached y = -170. Credits hold y = 2000 at negative times and at 0, and reach -2000 at
// their own duration.
TEST(BuiltinChoreographyTest, StartPositionsBeforeAndAtTheOffset) {
    cgy::TitleChoreography title;
    title.setStartOffset(0.05);
    for (double t : {0.0, 0.05}) {
        const cgy::Point p = title.positionAt(0, t);
        EXPECT_EQ(p.x, 0.f);
        EXPECT_EQ(p.y, 0.f);
    }
    EXPECT_NEAR(title.positionAt(0, 10.0).y, -170.f, 1e-4f);
    cgy::CreditChoreography credits;
    EXPECT_EQ(credits.positionAt(0, -30.0).y, 2000.f);
    EXPECT_EQ(credits.positionAt(0, 0.0).y, 2000.f);
    EXPECT_NEAR(credits.positionAt(0, credits.duration(0)).y, -2000.f, 1e-3f);
}

// Object 1's x goes from π/2 to π/4 and its y from 2 to 0; at 100 s both have settled.
TEST(BuiltinChoreographyTest, CameraHeadingTurnsFromQuarterToEighthTurn) {
    cgy::NimbrelCameraChoreography camera;
    const cgy::Point start = camera.positionAt(1, 0.0), end = camera.positionAt(1, 100.0);
    EXPECT_FLOAT_EQ(start.x, 1.5707964f);
    EXPECT_FLOAT_EQ(start.y, 2.f);
    EXPECT_NEAR(end.x, 0.7853982f, 1e-6f);
    EXPECT_NEAR(end.y, 0.f, 1e-6f);
    // The heading settles after the target.
    EXPECT_GT(camera.duration(1), camera.duration(0));
}

// Object 0 ends near 46.7 s, and object k ends exactly 0.01 k later.
TEST(SingleChoreographyTest, WispEndsNear46Point7AndTheTrailFollows) {
    cgy::SingleChoreography single;
    const double end0 = single.duration(0);
    EXPECT_NEAR(end0, 46.7, 0.05);
    for (int k = 1; k < 20; ++k) EXPECT_NEAR(single.duration(k) - end0, 0.01 * k, 1e-9) << k;

    // Object k is where object 0 was 0.01 k earlier, and waits at the start while that is negative.
    for (int k : {1, 7, 19}) {
        // Sample times spread over many of the chain's states, checking the lag everywhere and not
        // just in one stretch.
        for (double t : {0.005, 0.1, 0.8, 1.3, 3.0, 12.0, 30.0, 46.0}) {
            const cgy::Point a = single.positionAt(k, t), b = single.positionAt(0, t - 0.01 * k);
            EXPECT_NEAR(a.x, b.x, 1e-4f) << k << " at " << t;
            EXPECT_NEAR(a.z, b.z, 1e-4f) << k << " at " << t;
        }
        // At half its own delay, object 0's time t - 0.01 k is negative, so object k still waits
        // at the start, z = -10.
        const cgy::Point early = single.positionAt(k, 0.01 * k * 0.5);
        EXPECT_EQ(early.z, -10.f);
    }
}

// ends[i] adds up object 0's durations of states 1 to i from 0, so it is when state i finishes.
// The midpoint of each state is checked by isHoldAt.
TEST(SingleChoreographyTest, RestsAreHoldStates) {
    cgy::SingleChoreography single;
    std::vector<double> ends{0.0};
    for (int i = 1; i < single.stateCount(); ++i) ends.push_back(ends.back() + single.state(i)->duration(0));
    const int holds[] = {2, 6, 8, 12, 14};
    for (int i = 1; i < single.stateCount(); ++i) {
        const bool hold = std::find(std::begin(holds), std::end(holds), i) != std::end(holds);
        EXPECT_EQ(single.state(i)->isHold(), hold) << i;
        EXPECT_EQ(single.isHoldAt(0.5 * (ends[i - 1] + ends[i])), hold) << i;
    }
    // Resting: the wisp does not move during "Center-1".
    const cgy::Point a = single.positionAt(0, ends[1] + 0.5), b = single.positionAt(0, ends[2] - 0.5);
    // Both samples fall inside state 2, a hold, so the position must not change.
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.z, b.z);
}

}  // namespace
