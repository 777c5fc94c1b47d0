// cde::ObstacleMap: linear search over the obstacles in insertion order.
#include "cde/ObstacleMap.h"

namespace cde {

void ObstacleMap::add(const Obstacle& o) { obstacles_.push_back(o); }

const Obstacle* ObstacleMap::find(const Point& p) const {
    for (const Obstacle& o : obstacles_)
        if (o.contains(p)) return &o;
    return nullptr;
}

}  // namespace cde
