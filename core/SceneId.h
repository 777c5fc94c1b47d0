// SceneId: the demo's scenes in timeline order, and how many there are. The rest of what the
// runtime knows of each scene (its name, key, entry and limit) is in runtime/SceneTable.h.
#pragma once
#include <cstdint>

namespace core {

enum SceneId : uint32_t { kTitleScene, kTunnelScene, kPondScene, kCreditsScene, kSceneCount };

}  // namespace core
