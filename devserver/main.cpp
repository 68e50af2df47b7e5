// The devserver: local stand-ins of the servers the app talks to, on 127.0.0.1, with
// the addresses and keys of Settings.plist (or the file named by GAMEHOST_SETTINGS).
// Prints one line per server and runs until SIGINT or SIGTERM.
//
//   devserver [--order-extend-status=S] [--orders-paid] [--wechat-paid-after-polls=N]
//             [--no-online-pop-ups | --online-pop-ups-once]
//
// --order-extend-status sets the extend_status of the aggregation server's order
// replies ("1" sends orders to the web-pay sheet; "0", the default, to the channel
// pay centre); --orders-paid makes its order check report every order as paid;
// --wechat-paid-after-polls makes the channel server's WeChat orders paid at the
// N-th status poll of the pay centre; --no-online-pop-ups makes the game-service
// server's online report offer no pop-ups (a walk that must not meet them at a time
// it cannot know), --online-pop-ups-once only its first (a walk that meets them at
// a step of its own, and never again: the screen on menu 20 comes back with every
// report that offers it).
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "devserver/DevSettings.h"
#include "devserver/GameServiceServer.h"
#include "devserver/PageServer.h"

namespace {

// Applies the options; false for an argument it does not know.
bool applyOptions(int argc, char** argv, AggregationServer& aggregation, ChannelServer& channel,
                  GameServiceServer* gameService) {
    constexpr std::string_view kExtendStatus = "--order-extend-status=";
    constexpr std::string_view kPaidAfterPolls = "--wechat-paid-after-polls=";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument.substr(0, kExtendStatus.size()) == kExtendStatus) {
            aggregation.setOrderExtendStatus(std::string(argument.substr(kExtendStatus.size())));
        } else if (argument.substr(0, kPaidAfterPolls.size()) == kPaidAfterPolls) {
            channel.setWeChatPaidAfterPolls(std::atoi(std::string(argument.substr(kPaidAfterPolls.size())).c_str()));
        } else if (argument == "--orders-paid") {
            aggregation.setOrdersPaid(true);
        } else if (argument == "--no-online-pop-ups") {
            if (gameService) gameService->setOnlinePopUpOffers(0);
        } else if (argument == "--online-pop-ups-once") {
            if (gameService) gameService->setOnlinePopUpOffers(1);
        } else {
            std::fprintf(stderr, "devserver: unknown argument %s\n", argv[i]);
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Block the stop signals before any server thread starts, so that only sigwait
    // below receives them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    const DevSettings settings = DevSettings::fromSettings();
    if (!settings.channelPort() || !settings.channelKeyTable()) {
        std::fprintf(stderr, "devserver: Settings.plist needs channelBaseURL and a 64-character channelKeyTable\n");
        return 1;
    }
    ChannelServer channel(*settings.channelKeyTable(), settings.channelPathPrefix());
    if (!channel.start(*settings.channelPort())) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", *settings.channelPort());
        return 1;
    }
    std::printf("channel server: %s\n", channel.baseUrl().c_str());
    std::fflush(stdout);
    const auto aggregation = AggregationServer::startFromSettings();
    const auto gameService = GameServiceServer::startFromSettings();
    if (aggregation && !applyOptions(argc, argv, *aggregation, channel, gameService.get())) return 2;
    const auto page = PageServer::startFromSettings();

    int received = 0;
    sigwait(&stopSignals, &received);
    channel.stop();
    return 0;
}
