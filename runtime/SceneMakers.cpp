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
static_assert(scn::kTitleThemeEndMs == kScenes[core::kTitleScene].limitMs,
              "the title's theme fades out to silence at the title's end");

namespace {

// How a scene is made, from the number of its first own label, how many it has, and the
// loader's progress (which the title shows).
struct SceneMaker {
    SceneId id;  // the scene it makes: its index in kMakers
    scn::Scene* (*make)(int firstLabel, int labelCount, const core::LoaderProgress& loader);
};

constexpr std::array<SceneMaker, kSceneCount> kMakers = {{
    {core::kTitleScene,
     [](int first, int, const core::LoaderProgress& loader) -> scn::Scene* {
         return new scn::WelcomeScene(scn::titleConfig(), first, loader);
     }},
    {core::kTunnelScene,
     [](int, int, const core::LoaderProgress&) -> scn::Scene* {
         return new scn::TunnelScene(scn::tunnelConfig());
     }},
    {core::kPondScene,
     [](int, int, const core::LoaderProgress&) -> scn::Scene* {
         return new scn::NimbrelScene(scn::pondConfig());
     }},
    {core::kCreditsScene,
     [](int first, int count, const core::LoaderProgress&) -> scn::Scene* {
         return new scn::ByeScene(scn::creditsConfig(), first, count);
     }},
}};
static_assert(firstSceneWithoutRow(kMakers) == kSceneCount,
              "each scene of core/SceneId.h needs its maker in kMakers, in the order of the ids");

}  // namespace

scn::Scene* makeScene(SceneId scene, const core::LoaderProgress& loader) {
    if (scene >= kSceneCount) return nullptr;
    return kMakers[scene].make(firstOwnLabel(scene), kScenes[scene].labels.count, loader);
}

}  // namespace rt
