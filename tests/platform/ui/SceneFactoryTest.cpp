/*
 * Checks a registry that builds scenes and views on request. A scene is found by its storyboard
 * name and identifier together, a nib by a single name; each lookup runs the factory stored there.
 * The typed lookups also narrow the result, so an unknown name and an object of another type both
 * come back as null.
 */
#include <gtest/gtest.h>

#include "platform/ui/SceneFactory.h"
#include "platform/ui/ViewController.h"
#include "tests/support/PlatformTest.h"

using ui::SceneFactory;

namespace {

// A scene with outlets, as a factory builds it.
class LoginScene : public ui::ViewController {
public:
    std::shared_ptr<ui::View> panel = std::make_shared<ui::View>(ui::Rect(0, 0, 300, 270));
};

class BadgeView : public ui::View {
public:
    std::shared_ptr<ui::View> icon = std::make_shared<ui::View>();
};

}  // namespace

class SceneFactoryTest : public testsupport::PlatformTest {};

TEST_F(SceneFactoryTest, ScenesAreMadeByTheirStoryboardAndIdentifier) {
    int made = 0;
    // The factory holds made by reference, so it must not run once this test has returned. The
    // second registration under the same pair of names replaces it with one that captures nothing.
    SceneFactory::registerScene("SceneFactoryTest.Login", "LoginScene", [&] {
        ++made;
        return std::make_shared<LoginScene>();
    });
    auto a = SceneFactory::instantiate<LoginScene>("SceneFactoryTest.Login", "LoginScene");
    auto b = SceneFactory::instantiate<LoginScene>("SceneFactoryTest.Login", "LoginScene");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);  // a new scene each time
    EXPECT_EQ(made, 2);
    EXPECT_EQ(a->panel->frame(), ui::Rect(0, 0, 300, 270));
    EXPECT_TRUE(SceneFactory::hasScene("SceneFactoryTest.Login", "LoginScene"));

    EXPECT_EQ(SceneFactory::instantiateViewController("SceneFactoryTest.Login", "Other"), nullptr);
    EXPECT_EQ(SceneFactory::instantiateViewController("SceneFactoryTest.Other", "LoginScene"), nullptr);
    EXPECT_EQ(SceneFactory::instantiate<LoginScene>("SceneFactoryTest.Login", ""), nullptr);

    SceneFactory::registerScene("SceneFactoryTest.Login", "LoginScene",
                                [] { return std::make_shared<ui::ViewController>(); });  // replaces
    // The replacement builds a plain ViewController, which is no LoginScene: the typed lookup
    // gives null while the untyped one below still returns the object.
    EXPECT_EQ(SceneFactory::instantiate<LoginScene>("SceneFactoryTest.Login", "LoginScene"), nullptr);
    EXPECT_NE(SceneFactory::instantiateViewController("SceneFactoryTest.Login", "LoginScene"), nullptr);
}

TEST_F(SceneFactoryTest, NibsAreMadeByName) {
    SceneFactory::registerNib("SceneFactoryTest.BadgeView", [] { return std::make_shared<BadgeView>(); });
    auto badge = SceneFactory::load<BadgeView>("SceneFactoryTest.BadgeView");
    ASSERT_NE(badge, nullptr);
    EXPECT_NE(badge->icon, nullptr);
    EXPECT_TRUE(SceneFactory::hasNib("SceneFactoryTest.BadgeView"));
    EXPECT_FALSE(SceneFactory::hasNib("SceneFactoryTest.Missing"));
    EXPECT_EQ(SceneFactory::loadNib("SceneFactoryTest.Missing"), nullptr);
    SceneFactory::registerNib("SceneFactoryTest.Empty", nullptr);  // an empty factory registers nothing
    EXPECT_FALSE(SceneFactory::hasNib("SceneFactoryTest.Empty"));
}
