// The devserver: local stand-ins of the servers the app talks to, on 127.0.0.1, with
// the addresses and keys of Settings.plist (or the file named by GAMEHOST_SETTINGS).
// Prints one line per server and runs until SIGINT or SIGTERM.
#include <csignal>
#include <cstdio>

#include "devserver/AggregationServer.h"
#include "devserver/ChannelServer.h"
#include "devserver/DevSettings.h"
#include "devserver/GameServiceServer.h"
#include "devserver/PageServer.h"

int main() {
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
    const auto page = PageServer::startFromSettings();

    int received = 0;
    sigwait(&stopSignals, &received);
    channel.stop();
    return 0;
}
