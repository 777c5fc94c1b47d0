// SceneMakers: each scene of the table made with its configuration and the number of its first
// own label.
#include "render/Labels.h"
#include "runtime/SceneTable.h"
#include "scn/ByeScene.h"
#include "scn/NimbrelScene.h"
#include "scn/SceneConfigLogic.h"
#include "scn/TunnelScene.h"
#include "scn/WelcomeScene.h"

namespace rt {

static_assert(kLabelCount <= kLabelCapacity, "more labels than the label tables hold");

scn::Scene* makeScene(SceneId scene, const core::LoaderProgress& loader) {
    const int firstLabel = firstOwnLabel(scene);
    const int labelCount = kScenes[scene].labels.count;
    switch (scene) {  // no default: the compiler names a scene without a case
    case core::kTitleScene: return new scn::WelcomeScene(firstLabel, loader);
    case core::kTunnelScene: return new scn::TunnelScene(scn::tunnelConfig());
    case core::kPondScene: return new scn::NimbrelScene(scn::pondConfig());
    case core::kCreditsScene: return new scn::ByeScene(scn::creditsConfig(), firstLabel, labelCount);
    case core::kSceneCount: break;
    }
    return nullptr;
}

}  // namespace rt
