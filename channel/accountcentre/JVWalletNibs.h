#pragma once

#include <memory>

class JVSuCouponSubView;
class JVSuCouponSubViewCol;

// The interface files of the account centre's wallet and voucher screens, written
// as code: one function per nib, named after it, that builds the view, sets its
// outlets and binds its actions to the view held weakly. install() registers them
// with the scene factory under those names; main queue.
class JVWalletNibs {
public:
    static void install();

    // Nibs.
    static std::shared_ptr<::JVSuCouponSubView> JVSuCouponSubView();
    static std::shared_ptr<::JVSuCouponSubViewCol> JVSuCouponSubViewCol();
};
