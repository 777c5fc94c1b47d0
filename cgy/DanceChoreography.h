// cgy::DanceChoreography: thirty lights fall onto the jetty, gather and dance over the pond, circling posts they hit.
#pragma once
#include "cgy/Choreography.h"

namespace cde {
class ObstacleMap;
}

namespace cgy {

// Times in tenths of a second.
class DanceChoreography : public Choreography {
public:
    // Builds the 103 states ("Himmel", "Stegende", "Teich-start", one per pass, loop states taking the
    // place of a pass's new state). map is borrowed and must outlive construction; null means no obstacles.
    // Random draws come from a Rand15 of its own in its initial state, so every run is the same.
    explicit DanceChoreography(cde::ObstacleMap* map);

    static constexpr int kObjects = 30;
    static constexpr int kPasses = 100;
    static constexpr int kRowLength = 15;
    // Time between the landings of consecutive pairs.
    static constexpr double kLandingStep = 10.0;
};

}  // namespace cgy
