// cde::NimbrelObstacleMap: builds the post obstacles under the pond's jetty.
#include "cde/NimbrelObstacleMap.h"

#include "cde/JettyLayout.h"

namespace cde {

// Seven planks (k = 2, 9, ..., 44) get two posts each, so fourteen obstacles are added in plank
// order, with the +z post before the -z one.
NimbrelObstacleMap::NimbrelObstacleMap() {
    for (int k = 0; k < kPlankCount; ++k) {
        if (!plankHasPosts(k)) continue;
        // For example, k = 9 puts its posts at x = 3.6.
        const float x = static_cast<float>(k) * kPlankSpacing;
        for (float z : {kPostOffset, -kPostOffset}) {
            Obstacle post(Obstacle::kCircle, Point(x, 0.5f, z), 0.5f);
            // contains() for a circle does not read these bounds, so only the centre's x and z and
            // the radius decide containment.
            post.setBound(0, -1.f);
            post.setBound(1, 1.f);
            post.setBound(2, -1.f);
            post.setBound(3, 1.f);
            add(post);
        }
    }
}

}  // namespace cde
