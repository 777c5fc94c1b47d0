// cde::ObstacleMap: an ordered collection of obstacles that finds the first one containing a point.
#pragma once
#include <cstddef>
#include <vector>

#include "cde/Obstacle.h"

namespace cde {

class ObstacleMap {
public:
    ObstacleMap() = default;
    virtual ~ObstacleMap() = default;

    // Appends a copy of o.
    virtual void add(const Obstacle& o);
    // First obstacle, in insertion order, that contains p; null for none. Valid until the next add.
    virtual const Obstacle* find(const Point& p) const;

    int count() const { return static_cast<int>(obstacles_.size()); }
    // Obstacle at index 0..count()-1, in insertion order.
    const Obstacle& at(int index) const { return obstacles_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<Obstacle> obstacles_;
};

}  // namespace cde
