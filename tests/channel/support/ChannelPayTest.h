#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "channel/pay/JVPayVC.h"
#include "platform/base/Value.h"
#include "tests/channel/support/ChannelLoginTest.h"

namespace testsupport {

// The fixture of the pay centre's tests: a player of a channel login, a game screen to
// present on, the centre opened through its entry with blocks that note each
// report, and the pay-way list answered.
class ChannelPayTest : public ChannelLoginTest {
public:
    struct Report {
        bool success = false;
        std::string message, code, amount;
        bool operator==(const Report&) const = default;
        // How a failed check prints a report.
        friend void PrintTo(const Report& report, std::ostream* os) {
            *os << (report.success ? "success " : "failure ") << report.message << " " << report.code << " "
                << report.amount;
        }
    };

protected:
    void SetUp() override;

    // The sample pay-way list: platform coins, vouchers, star coins (no subsidy),
    // Alipay, WeChat; discount 0.9, subsidy 0.8 (off unless billion is set).
    static base::Value wayList(bool billion = false, bool coupon = true);
    // Opens the centre for amount and answers its list request with list.
    std::shared_ptr<JVPayVC> open(const std::string& amount, const base::Value& list = wayList());
    // Selects the row with pay-way code.
    void choose(JVPayVC& centre, long code);
    // The centre on screen, if any.
    std::shared_ptr<JVPayVC> shownCentre() const;

    std::vector<Report> reports;
};

}  // namespace testsupport
