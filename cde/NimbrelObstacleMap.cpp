// cde::NimbrelObstacleMap: builds the post obstacles under the pond's jetty.
#include "cde/NimbrelObstacleMap.h"

namespace cde {

NimbrelObstacleMap::NimbrelObstacleMap() {
    for (int k = 0; k < 50; ++k) {
        if ((k - 2) % 7 != 0) continue;
        const float x = static_cast<float>(k) * 0.4f;
        for (float z : {1.1f, -1.1f}) {
            Obstacle post(Obstacle::kCircle, Point(x, 0.5f, z), 0.5f);
            post.setBound(0, -1.f);
            post.setBound(1, 1.f);
            post.setBound(2, -1.f);
            post.setBound(3, 1.f);
            add(post);
        }
    }
}

}  // namespace cde
