#pragma once

#include <memory>

class JVSuBillCell;
class JVSuBillVC;
class JVSuCouponCell;
class JVSuCouponSubView;
class JVSuCouponSubViewCol;
class JVSuCouponVC;
class JVSuMyCouponCell;

// The interface files of the account centre's wallet and voucher screens, written
// as code: one function per nib, named after it, that builds the view, sets its
// outlets and binds its actions to the view held weakly; and the scenes of the
// storyboard "JVSuTabBarVC" ("JVSuBillVC", "JVSuCouponVC"; the voucher list
// "JVSuMyCouponVC" too, for openers that look it up by name). install() registers
// them with the scene factory under those names; main queue.
class JVWalletNibs {
public:
    static void install();

    // Nibs.
    static std::shared_ptr<::JVSuCouponSubView> JVSuCouponSubView();
    static std::shared_ptr<::JVSuCouponSubViewCol> JVSuCouponSubViewCol();
    static std::shared_ptr<::JVSuBillCell> JVSuBillCell();
    static std::shared_ptr<::JVSuCouponCell> JVSuCouponCell();
    static std::shared_ptr<::JVSuMyCouponCell> JVSuMyCouponCell();

    // Scenes: each builds the controller's own controls into the view its base made
    // and sets the outlets; the controllers call them from loadView.
    static void JVSuCouponVC(::JVSuCouponVC& owner);
    static void JVSuBillVC(::JVSuBillVC& owner);
};
