// cde::NimbrelObstacleMap: the pond's map of the fourteen jetty posts.
#pragma once
#include "cde/ObstacleMap.h"

namespace cde {

class NimbrelObstacleMap : public ObstacleMap {
public:
    // Posts of radius 0.5 at x = 0.4 k for k = 2, 9, ..., 44, each first at z = +1.1 then at z = -1.1.
    NimbrelObstacleMap();
};

}  // namespace cde
