#pragma once

#include <memory>

#include "channel/base/DecodeGzipBase64.h"
#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "devserver/GameServiceServer.h"
#include "tests/app/support/MainRoad.h"
#include "tests/core/support/CoreTest.h"

class ViewController;
namespace net {
class UrlLoader;
}

namespace testsupport {

// The main road with every real layer: the shell's controller on the scripted page
// engine, the aggregation core, the real channel SDK (login window, pay centre) and
// the real props SDK, against the devserver's aggregation, channel and game-service
// servers over loopback with the real loader; road() walks it.
class MainRoadTest : public CoreTest {
protected:
    static constexpr char kKeyTable[] = "O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z";

    void SetUp() override;
    void TearDown() override;

    MainRoad& road() { return *road_; }

    AggregationServer aggregation_{kCipherKey, kCipherIV};
    ChannelServer channelServer_{*DecodeGzipBase64::keyTableFromText(kKeyTable), "/sdkapicoupon2/"};
    GameServiceServer gameService_{kCipherKey, kCipherIV};
    std::shared_ptr<net::UrlLoader> previous_;
    std::shared_ptr<ViewController> controller_;
    std::unique_ptr<MainRoad> road_;
};

}  // namespace testsupport
