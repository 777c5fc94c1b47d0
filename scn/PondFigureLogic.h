// Pond light figures without GL: which figures a pass draws and where, and their eye-space spots.
#pragma once
#include "cgy/Choreography.h"

namespace scn {

// Figures: -20..-2 the wisp's trail (-2 nearest), -1 the wisp (from singerStartMs the face),
// 0..29 the dancing lights.
constexpr int kFirstFigure = -20;
constexpr int kWispFigure = -1;
constexpr int kLastFigure = 29;
constexpr int kDancerCount = 30;

// What a figure index stands for; the wisp becomes the face from singerStartMs (showsFace).
enum class FigureKind { Trail, Wisp, Dancer };
constexpr FigureKind figureKind(int index) {
    return index >= 0 ? FigureKind::Dancer
                      : index == kWispFigure ? FigureKind::Wisp : FigureKind::Trail;
}

// The choreographies the figures follow (borrowed) and the hand-over time to the singer.
struct PondCast {
    cgy::Choreography* single = nullptr;  // wisp and trail, time in s
    cgy::Choreography* singer = nullptr;  // the face, time in s (start offset set by the scene)
    cgy::Choreography* dance = nullptr;   // the dancers, time in tenths of a second
    double singerStartMs = 0.0;
};

// A figure placed for one frame: position in scene units, scale r and size index n (1 for the
// wisp, its trail and the face, 0 for the dancers).
struct PondFigure {
    int index = 0;
    cgy::Point position;
    float scale = 1.f;
    int sizeIndex = 0;
};

// Whether figure i is drawn at scene time t (ms): -1..29 always, the trail only before
// singerStartMs.
bool figureShown(int i, double t, double singerStartMs);

// Position, scale and size index of figure i at scene time t (ms). The face (i = -1 from
// singerStartMs) has scale y^2 + 1 with y its height; every other figure has scale 1.
PondFigure figureAt(int i, double t, const PondCast& cast);

// Whether the figure lights the water and the jetty: the wisp or the face and the dancers, not the
// trail. Such a figure i is light i + 1 (0 the wisp or face, 1..30 the dancers).
constexpr int kLightCount = kDancerCount + 1;
inline bool castsLight(const PondFigure& f) { return figureKind(f.index) != FigureKind::Trail; }

// Whether the figure is drawn as the textured face: figure -1 from singerStartMs while its scale
// is above 1 (at height exactly 0 it is a plain core).
inline bool showsFace(const PondFigure& f) {
    return figureKind(f.index) == FigureKind::Wisp && f.scale > 1.f;
}

// Translation part of view x translate(p): p in eye space. view is column-major.
void eyeSpacePosition(const float view[16], const cgy::Point& p, float out[3]);

}  // namespace scn
