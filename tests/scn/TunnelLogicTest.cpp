// Mine ride math: path frames, degenerate frames, torches and their light, speed, view freeze
// and sound choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "cgy/Choreography.h"
#include "model/Mesh.h"
#include "model/Node.h"
#include "core/VecMath.h"
#include "scn/TunnelLightLogic.h"
#include "scn/TunnelLogic.h"

namespace {

void expectColumns(const float m[16], const std::vector<float>& expected) {
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(m[i], expected[i], 1e-5f) << "element " << i;
}

// A straight track: 10 units along +z, then 10 straight up, then 5 along +x (times = arc length).
class ElbowTrack : public cgy::Choreography {
public:
    ElbowTrack() {
        setObjectCount(1);
        const cgy::Point points[4] = {{0, 0, 0}, {0, 0, 10}, {0, 10, 10}, {5, 10, 10}};
        for (int i = 0; i < 4; ++i) {
            cgy::State* s = newState("e" + std::to_string(i));
            s->setPosition(0, points[i]);
            if (i > 0) {
                s->buildPaths(nullptr, 10.f);
                s->buildTimes(false);
            }
            appendState(s);
        }
    }
};

// A fixed table whose entry n is n / 1000 (enough for the torch angles).
std::vector<float> rampTable() {
    std::vector<float> t(1000);
    for (int n = 0; n < 1000; ++n) t[n] = n / 1000.f;
    return t;
}

}  // namespace

TEST(TunnelPathFrame, AlongZIsThePlainTranslation) {
    float m[16];
    scn::pathFrame(cgy::Point(1, 2, 3), cgy::Point(0, 0, 5), m);
    expectColumns(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1});
}

TEST(TunnelPathFrame, AlongXTurnsTheRightAxisToMinusZ) {
    float m[16];
    scn::pathFrame(cgy::Point(0, 0, 0), cgy::Point(1, 0, 0), m);
    expectColumns(m, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1});
}

TEST(TunnelPathFrame, SlopedDirectionGivesAnOrthonormalFrame) {
    float m[16];
    scn::pathFrame(cgy::Point(4, 5, 6), cgy::Point(3, -4, 12), m);
    const cgy::Point r(m[0], m[1], m[2]), u(m[4], m[5], m[6]), f(m[8], m[9], m[10]);
    EXPECT_NEAR(r.y, 0.f, 1e-6f);  // the right axis stays horizontal
    EXPECT_GT(u.y, 0.f);           // the local up points upwards
    const cgy::Point rxu = core::cross(r, u);
    EXPECT_NEAR(rxu.x, f.x, 1e-5f);  // right-handed: R x U = F
    EXPECT_NEAR(rxu.y, f.y, 1e-5f);
    EXPECT_NEAR(rxu.z, f.z, 1e-5f);
    EXPECT_NEAR(f.x * 13.f, 3.f, 1e-5f);
}

TEST(TunnelPathFrame, DegenerateWhereTheTrackEndsOrRisesVertically) {
    ElbowTrack track;
    float m[16] = {};
    struct Case {
        double t;
        bool usable;
    } cases[] = {{5.0, true}, {15.0, false}, {22.0, true}, {30.0, false}, {1000.0, false}};
    for (const Case& c : cases) {
        float before[16];
        for (int i = 0; i < 16; ++i) before[i] = m[i] = -7.f;
        EXPECT_EQ(scn::pathFrameAt(track, c.t, m), c.usable) << "t = " << c.t;
        for (int i = 0; i < 16; ++i) {
            EXPECT_FALSE(std::isnan(m[i])) << "t = " << c.t;
            if (!c.usable) {
                EXPECT_EQ(m[i], before[i]) << "degenerate frame wrote element " << i;
            }
        }
    }
    ASSERT_TRUE(scn::pathFrameAt(track, 5.0, m));
    expectColumns(m, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 5, 1});
    ASSERT_TRUE(scn::pathFrameAt(track, 22.0, m));
    EXPECT_NEAR(m[2], -1.f, 1e-5f);
    EXPECT_NEAR(m[12], 2.f, 1e-3f);
}

TEST(TunnelTorches, PlacementSidesAndWobbleAngles) {
    const std::vector<float> table = rampTable();
    struct Case {
        int a;
        bool present;
        float side;
    } cases[] = {{0, true, 1.5f},   {20, true, 1.5f},  {30, true, -1.5f}, {10, true, -1.5f},
                 {200, true, 1.5f}, {25, false, 0.f},  {31, false, 0.f},  {-1, false, 0.f}};
    for (const Case& c : cases) {
        const scn::Torch t = scn::torchAt(c.a, table.data());
        EXPECT_EQ(t.present, c.present) << "a = " << c.a;
        EXPECT_EQ(t.side, c.side) << "a = " << c.a;
    }
    // angleY = table[(a mod 100) * 10] * 12, angleZ = table[a mod 100] * 6.
    const scn::Torch t = scn::torchAt(130, table.data());
    EXPECT_FLOAT_EQ(t.angleY, 0.300f * 12.f);
    EXPECT_FLOAT_EQ(t.angleZ, 0.030f * 6.f);
    const scn::Torch neg = scn::torchAt(-1, table.data());  // residue 99, inside the table
    EXPECT_FLOAT_EQ(neg.angleY, 0.990f * 12.f);
}

TEST(TunnelTorches, TheLitTorchIsTheOneAmongTenPositionsAroundTheTrain) {
    struct Case {
        int i, torch;
    } cases[] = {{2, 0}, {27, 30}, {23, 20}, {24, 30}, {33, 30}, {34, 40}, {205, 210}};
    for (const Case& c : cases) EXPECT_EQ(scn::torchNear(c.i), c.torch) << "i = " << c.i;
}

TEST(TunnelSegments, TenAheadButNeverBeyond200) {
    struct Case {
        int i, count;
    } cases[] = {{2, 10}, {190, 10}, {191, 10}, {195, 6}, {200, 1}, {201, 0}, {205, 0}};
    for (const Case& c : cases) EXPECT_EQ(scn::tunnelSegmentCount(c.i), c.count) << "i = " << c.i;
}

TEST(TunnelSound, IndexChosenFromTheSpeed) {
    struct Case {
        double speed;
        int index;
    } cases[] = {{0.0001, 0}, {0.0005, 0}, {0.00101, 1}, {0.0015, 50}, {0.003, 200}, {0.00305, -1}, {1e12, -1}};
    for (const Case& c : cases) EXPECT_EQ(scn::trainSoundIndex(c.speed, 201), c.index) << c.speed;
    EXPECT_EQ(scn::trainSoundIndex(0.0005, 0), -1);  // no sounds at all: nothing to play
}

TEST(TunnelSound, FiveVoicesStartOneSecondApartAtFallingVolumes) {
    EXPECT_TRUE(scn::voiceDue(0, 20000.1));
    EXPECT_TRUE(scn::voiceDue(4, 20000.1));
    EXPECT_FALSE(scn::voiceDue(5, 20000.1));
    EXPECT_FALSE(scn::voiceDue(1, 1000.0));  // the clock must exceed 1000 ms per voice started
    // Each voice quieter than the one before and all of them audible, under the mixer's 128;
    // the volumes themselves are checked where the ride plays them (TunnelVoices).
    for (int v = 0; v < 5; ++v) {
        EXPECT_GT(scn::voiceVolume(v), 0) << v;
        EXPECT_LE(scn::voiceVolume(v), 128) << v;
        if (v > 0) {
            EXPECT_LT(scn::voiceVolume(v), scn::voiceVolume(v - 1)) << v;
        }
    }
}

TEST(TunnelRide, FirstFrameStartsAtTwoAndHoldsAtThePathsEnd) {
    EXPECT_NEAR(scn::trackParameter(0.0001, 20000.0, 290.0), 2.0, 1e-12);
    EXPECT_EQ(scn::trackParameter(0.003, 80000.0, 150.0), 150.0);
    EXPECT_NEAR(scn::acceleratedSpeed(0.0001, 20000.0, 21000.0), 0.0001 + 1.0 / 30000.0, 1e-15);
}

TEST(TunnelRide, NormalTimelineFadesAt80sFreezesAt86sAndEndsNear205) {
    // 60 frames per second from the entry at 20000 ms to the scene's end at 87500 ms.
    double speed = 0.0001, previous = 20000.0, fadeAt = 0.0, freezeAt = 0.0, s = 0.0;
    scn::HeightFreeze freeze;
    for (int frame = 1; frame <= 4050; ++frame) {
        const double t = 20000.0 + frame * 1000.0 / 60.0;
        s = scn::trackParameter(speed, t, 290.0);
        speed = scn::acceleratedSpeed(speed, previous, t);
        previous = t;
        if (fadeAt == 0.0 && scn::musicFadeDue(s)) fadeAt = t;
        float eye = -10.f, back = -9.9f;
        freeze.apply(s, eye, back);
        if (freezeAt == 0.0 && freeze.frozen) freezeAt = t;
    }
    EXPECT_NEAR(fadeAt, 80400.0, 100.0);
    EXPECT_NEAR(freezeAt, 86400.0, 100.0);
    EXPECT_NEAR(s, 205.6, 0.1);
    const int sound = scn::trainSoundIndex(speed, 201);
    EXPECT_GE(sound, 132);
    EXPECT_LE(sound, 135);
}

TEST(TunnelRide, HeightFreezeKeepsTheLastFreeHeights) {
    scn::HeightFreeze freeze;
    struct Step {
        double s;
        float eyeIn, backIn, eyeOut, backOut;
        bool frozen;
    } steps[] = {
        {150.0, -5.f, -4.9f, -5.f, -4.9f, false},
        {200.0, -6.f, -5.9f, -6.f, -5.9f, false},  // not yet past 200
        {200.5, -8.f, -7.9f, -6.f, -5.9f, true},   // frozen at the previous frame's heights
        {203.0, -40.f, -39.f, -6.f, -5.9f, true},  // the path plunges; the view does not
        {150.0, -1.f, -0.9f, -6.f, -5.9f, true},   // stays frozen until the next start
    };
    for (const Step& st : steps) {
        float eye = st.eyeIn, back = st.backIn;
        freeze.apply(st.s, eye, back);
        EXPECT_EQ(freeze.frozen, st.frozen) << "s = " << st.s;
        EXPECT_EQ(eye, st.eyeOut) << "s = " << st.s;
        EXPECT_EQ(back, st.backOut) << "s = " << st.s;
    }
    scn::HeightFreeze high;  // a look-at point at y >= 10 does not freeze the view
    float eye = 12.f, back = 12.f;
    high.apply(250.0, eye, back);
    EXPECT_FALSE(high.frozen);
}

TEST(TunnelView, EyeOneUnitBehindAndAboveOrNoneWithoutDirection) {
    cgy::Point eye(9, 9, 9);
    ASSERT_TRUE(scn::eyeBehind(cgy::Point(1, 2, 3), cgy::Point(0, 0, -0.001f), eye));
    EXPECT_NEAR(eye.x, 1.f, 1e-6f);
    EXPECT_NEAR(eye.y, 2.2f, 1e-6f);
    EXPECT_NEAR(eye.z, 2.f, 1e-6f);
    EXPECT_FALSE(scn::eyeBehind(cgy::Point(1, 2, 3), cgy::Point(0, 0, 0), eye));
    EXPECT_EQ(eye.z, 2.f);  // untouched
}

TEST(TunnelCulling, NodesRadiusFollowsEachNodesTransforms) {
    model::Node moved;
    moved.appendTranslate(3.f, 0.f, 0.f);
    moved.appendScale(2.f, 2.f, 2.f);  // applied first: (0, 2, 0) -> (0, 4, 0) -> (3, 4, 0)
    auto* mesh = new model::Mesh;
    model::Polygon polygon;
    polygon.add(model::Point(0.f, 2.f, 0.f), model::Point(0.f, 0.f, 1.f));
    polygon.add(model::Point(0.f, 0.f, 0.f), model::Point(0.f, 0.f, 1.f));
    mesh->polygons.push_back(polygon);
    moved.setMesh(mesh);
    model::Node empty;
    EXPECT_NEAR(scn::nodesRadius({&moved, &empty, nullptr}), 5.f, 1e-5f);
    EXPECT_EQ(scn::nodesRadius({&empty}), 0.f);
}

// The lit torch's share of its light: whole near the camera, none where the hand-over happens,
// and no step anywhere in between (a step would be a visible pop).
TEST(TunnelTorchLight, PresenceFadesSmoothlyFromNearToFar) {
    const struct { float distance, expected; } cases[] = {
        {0.f, 1.f}, {1.5f, 1.f}, {2.75f, 0.5f}, {4.f, 0.f}, {40.f, 0.f}};
    for (const auto& c : cases)
        EXPECT_NEAR(scn::torchPresence(c.distance, 1.5f, 4.f), c.expected, 1e-6f) << c.distance;
    float last = 1.f;
    for (float d = 0.f; d <= 5.f; d += 0.01f) {
        const float p = scn::torchPresence(d, 1.5f, 4.f);
        EXPECT_LE(p, last) << d;
        EXPECT_LT(last - p, 0.01f) << "a step at " << d;
        last = p;
    }
    // Without a span between the two distances the edge is hard, not undefined.
    EXPECT_EQ(scn::torchPresence(1.f, 2.f, 2.f), 1.f);
    EXPECT_EQ(scn::torchPresence(3.f, 2.f, 1.f), 0.f);
}

// The ride's moods: each whole from its position on, eased into the next before it, and no
// jump anywhere along the track (a jump in the haze or the ambient light would be a pop).
TEST(TunnelTorchLight, MoodsGiveWayToEachOtherWithoutAJump) {
    scn::TunnelMood moods[3] = {};
    const float from[3] = {0.f, 70.f, 135.f};
    for (int m = 0; m < 3; ++m) {
        moods[m].from = from[m];
        moods[m].fogDensity = 0.1f * static_cast<float>(m + 1);
        moods[m].haze[0] = static_cast<float>(m);
        moods[m].air[2] = static_cast<float>(m);
        moods[m].wetness = m == 1 ? 1.f : 0.f;
    }
    const struct { double s; float fog, haze0, wet; } cases[] = {
        {-5.0, 0.1f, 0.f, 0.f},  {0.0, 0.1f, 0.f, 0.f},   {45.0, 0.1f, 0.f, 0.f},
        {57.5, 0.15f, 0.5f, 0.5f}, {70.0, 0.2f, 1.f, 1.f},  {110.0, 0.2f, 1.f, 1.f},
        {135.0, 0.3f, 2.f, 0.f}, {400.0, 0.3f, 2.f, 0.f}};
    for (const auto& c : cases) {
        const scn::TunnelMood m = scn::moodAt(moods, 3, c.s, 25.f);
        EXPECT_NEAR(m.fogDensity, c.fog, 1e-5f) << c.s;
        EXPECT_NEAR(m.haze[0], c.haze0, 1e-5f) << c.s;
        EXPECT_NEAR(m.air[2], c.haze0, 1e-5f) << c.s;
        EXPECT_NEAR(m.wetness, c.wet, 1e-5f) << c.s;
    }
    float last = scn::moodAt(moods, 3, 0.0, 25.f).haze[0];
    for (double s = 0.0; s < 200.0; s += 0.05) {
        const float h = scn::moodAt(moods, 3, s, 25.f).haze[0];
        EXPECT_LT(std::fabs(h - last), 0.01f) << "a jump at s = " << s;
        last = h;
    }
}

// Segments wear differently from each other, the same each time the train passes, and old timber
// is darker and greyer than the mood's own.
TEST(TunnelTorchLight, SegmentsWearTheirOwnWay) {
    std::vector<float> table(1000);
    for (int n = 0; n < 1000; ++n) table[n] = std::sin(n * 12.9898f);  // -1..1, irregular
    float lowest = 1.f, highest = 0.f;
    for (int k = 0; k < 210; ++k) {
        const scn::SegmentWear w = scn::segmentWear(k, table.data());
        ASSERT_GE(w.age, 0.f);
        ASSERT_LE(w.age, 1.f);
        ASSERT_GE(w.wet, 0.f);
        ASSERT_LE(w.wet, 1.f);
        EXPECT_EQ(w.age, scn::segmentWear(k, table.data()).age);
        lowest = std::min(lowest, w.age);
        highest = std::max(highest, w.age);
    }
    EXPECT_GT(highest - lowest, 0.5f) << "the segments should not all look alike";

    const float ochre[3] = {1.3f, 1.08f, 0.75f};
    float fresh[3], old[3];
    scn::agedTint(ochre, 0.f, fresh);
    scn::agedTint(ochre, 1.f, old);
    for (int c = 0; c < 3; ++c) EXPECT_FLOAT_EQ(fresh[c], ochre[c]);
    EXPECT_LT(old[0] + old[1] + old[2], 0.7f * (ochre[0] + ochre[1] + ochre[2]));
    EXPECT_LT(old[0] - old[2], 0.5f * (ochre[0] - ochre[2])) << "old wood keeps less of its colour";
}
