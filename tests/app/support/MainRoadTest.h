#pragma once

#include <functional>
#include <memory>
#include <string>

#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "devserver/GameServiceServer.h"
#include "platform/base/Value.h"
#include "tests/app/support/MainRoad.h"
#include "tests/support/WatchedPathLoader.h"
#include "tests/core/support/CoreTest.h"

class JVLoginVC;
class JVPayVC;
class ViewController;
namespace web {
class ScriptedEngine;
}

namespace testsupport {

// The whole main road in one process: the shell's controller with a scripted game
// page, the aggregation core with the real channel and props SDKs behind it, and
// the devserver's aggregation, game-service and channel servers on loopback, reached
// through the real loader (watched, see WatchedPathLoader). The core has launched
// and the page has loaded when a test starts; road() walks the road step by step. Replies come in real time; the
// screens' delays and animations pass in virtual time (waitUntil).
class MainRoadTest : public CoreTest {
protected:
    // The applications the channel SDK believes return addresses from.
    static constexpr char kPaymentApp[] = "com.alipay.app";
    static constexpr char kBoxApp[] = "com.zelubox.app";
    static constexpr char kKeyTable[] = "O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z";

    void SetUp() override;
    void TearDown() override;
    // Called in SetUp before anything of the app runs, with the data folder empty:
    // a test places the files the app starts with.
    virtual void placeDataFiles() {}

    MainRoad& road() { return *road_; }
    web::ScriptedEngine& page() { return road_->engine(); }
    // The page posts {action, data} on the bridge.
    void post(const std::string& action, const base::Value& data = base::Value::object());
    // The page's answers from the index-th on, as "action" (or "payNotify <status>"),
    // joined by ",".
    std::string pageAnswersFrom(size_t index);
    // Runs the main queue until pred holds, letting replies arrive over loopback and
    // the screens' short delays and animations pass in virtual time; bounded.
    bool waitUntil(const std::function<bool()>& pred);

    // The channel login window's controller while it is shown.
    static std::shared_ptr<JVLoginVC> loginWindow();
    // The channel pay centre while the game presents it.
    std::shared_ptr<JVPayVC> payCentre() const;
    // The player picks the pay way of the code in the pay centre's list.
    void chooseWay(long code);

    AggregationServer aggregation_{kCipherKey, kCipherIV};
    GameServiceServer gameService_{kCipherKey, kCipherIV};
    ChannelServer channelServer_{*DecodeGzipBase64::keyTableFromText(kKeyTable), "/sdkapicoupon2/"};
    std::shared_ptr<WatchedPathLoader> loader_;
    std::shared_ptr<ViewController> controller_;
    std::unique_ptr<MainRoad> road_;

private:
    std::shared_ptr<net::UrlLoader> previous_;
};

}  // namespace testsupport
