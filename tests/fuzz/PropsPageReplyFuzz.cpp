// Feeds arbitrary bytes as the game-service server's reply to every request of a
// props page: its loads on showing and what a player's taps set off (claims,
// draws, flops, the infinite recharge's start and end, exchanges, the
// questionnaire's questions and answers, orders). The first byte picks the page
// (menu kind and orientation; PropsPageFixture::pageOf), which is bound to the
// devserver's sample data of its menu and tapped everywhere; the rest is the reply
// body. Nothing may crash, hang or leak, whatever the server answers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "devserver/MenuSamples.h"
#include "platform/net/FakeLoader.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/fuzz/PropsPageFixture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    net::Response reply;
    reply.status = 200;
    reply.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);

    auto& harness = fuzz::FuzzHarness<fuzz::PropsPageFixture>::next();
    harness.loader().setResponder([reply](const net::Request&) { return std::optional(reply); });
    const fuzz::PropsPageFixture::Page page = harness.pageOf(data[0]);
    harness.open(page, MenuSamples::data(page.menuId));
    harness.tapEverything();
    harness.close();
    return 0;
}
