/*
 * Supplies the tab's pages: three come from storyboard scenes and the activity list is made
 * directly. Their order here must match the segment titles, since a page has no other link to its
 * title.
 */
#include "channel/accountcentre/JVSuWelfareVC.h"

#include "channel/accountcentre/JVActivityVC.h"
#include "platform/ui/SceneFactory.h"

namespace {

constexpr char kStoryboard[] = "JVSuTabBarVC";

}  // namespace

void JVSuWelfareVC::addVcs() {
    addChildViewController(ui::SceneFactory::instantiateViewController(kStoryboard, "JVWelfareVC"));
    addChildViewController(std::make_shared<JVActivityVC>());
    addChildViewController(ui::SceneFactory::instantiateViewController(kStoryboard, "JVGiftVC"));
    addChildViewController(ui::SceneFactory::instantiateViewController(kStoryboard, "JVServerVC"));
}
