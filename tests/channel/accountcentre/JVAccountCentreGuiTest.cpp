/*
 * Opens the account centre, answers its profile request with the fields a case needs, lets virtual
 * time run and takes a named screenshot. The profile answer comes before a dialog is opened, and
 * time is advanced before each picture so that what was just shown is in it. The pictures are the
 * result, since no case here asserts a value.
 */
#include <gtest/gtest.h>

#include "channel/accountcentre/JVSuBangView.h"
#include "channel/accountcentre/JVSuRzView.h"
#include "channel/accountcentre/JVSuTabBarNibs.h"
#include "channel/accountcentre/JVSuTabBarVC.h"
#include "channel/accountcentre/JVSuUserVC.h"
#include "channel/base/ChannelPaths.h"
#include "channel/login/JVLoginRzView.h"
#include "platform/ui/Screen.h"
#include "tests/channel/support/ChannelCentreTest.h"
#include "tests/support/UiTest.h"

// Screenshots of the account centre on its Mine tab and of its dialogs over it, on
// a portrait phone (and the Mine tab on a landscape one, which the centre does not
// turn).
class JVAccountCentreGuiTest : public testsupport::ChannelCentreTest {
protected:
    void open() {
        openCentre();
        advance(1);
    }
};

TEST_F(JVAccountCentreGuiTest, MineTab) {
    open();
    answerProfile({{"weidu", 3}});
    advance(1);
    testsupport::screenshot("channel_account_centre_mine");
    centre->setSelectedIndex(1);
    advance(1);
    testsupport::screenshot("channel_account_centre_placeholder_tab");
}

TEST_F(JVAccountCentreGuiTest, MineTabOnALandscapeScreen) {
    // The turn and the new window frame come before the centre opens, so the centre is built while
    // the screen is already landscape.
    setPortrait(false);
    gameWindow->setFrame(ui::Screen::bounds());
    open();
    answerProfile();
    advance(1);
    testsupport::screenshot("channel_account_centre_mine_landscape");
}

TEST_F(JVAccountCentreGuiTest, PhoneDialogs) {
    open();
    answerProfile({{"ismobile", false}});
    mine()->showBangView();
    advance(1);
    testsupport::screenshot("channel_account_centre_bind_phone");
    // The bind dialog goes first, so the second picture holds only the dialog that showBangView
    // gives once the page is marked as bound.
    mine()->bangView()->doClose();
    mine()->setIsBang(true);
    mine()->showBangView();
    advance(1);
    testsupport::screenshot("channel_account_centre_unbind_phone");
}

TEST_F(JVAccountCentreGuiTest, RealNameForms) {
    open();
    answerProfile({{"id_card", false}});
    mine()->goToRz();
    advance(1);
    testsupport::screenshot("channel_account_centre_real_name");
    mine()->rzView()->doClose();
    // This form is built straight from its nib, outside the Mine page, so the test supplies the
    // dimmed cover and centres the form on it.
    auto form = JVSuTabBarNibs::JVSuRzView();
    form->isShowCover = true;
    auto cover = std::make_shared<ui::View>(gameWindow->bounds());
    cover->setBackgroundColor(ui::Color::black(0.2));
    form->setCenter(cover->center());
    cover->addSubview(form);
    gameWindow->addSubview(cover);
    advance(1);
    testsupport::screenshot("channel_account_centre_real_name_form");
}
