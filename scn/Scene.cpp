// Scene: what every scene draws the same way.
#include "scn/Scene.h"

#include "render/Labels.h"

namespace scn {

void Scene::drawFpsLabel() const { render::drawFpsLabel(*labels); }

}  // namespace scn
