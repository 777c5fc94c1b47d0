// JettyLayout: where the pond's jetty has its planks and posts (scene units, x along the jetty).
#pragma once

namespace cde {

constexpr int kPlankCount = 50;
constexpr float kPlankSpacing = 0.4f;  // plank k lies at x = 0.4 k
constexpr float kPostOffset = 1.1f;    // the posts stand at z = +1.1 and z = -1.1

// True for the planks that stand on two posts: k = 2, 9, 16, ..., 44.
inline bool plankHasPosts(int k) { return k >= 2 && (k - 2) % 7 == 0; }

}  // namespace cde
