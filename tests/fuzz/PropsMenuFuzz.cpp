// Feeds arbitrary bytes as the menu data of a props page: the data object that
// "/newmenu/index" carries for a menu. The first byte picks the page (menu kind and
// orientation; PropsPageFixture::pageOf), the rest is the data as JSON. Every
// kind's page model is built from it (PropsPageModelTable), then the page of the
// chosen kind is bound to it as a menu load binds it, laid out, painted, tapped
// everywhere while its requests are accepted, bound again as a reload does, and
// left to its countdowns for a while. Nothing may crash, hang or leak, whatever
// the menu data holds.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "platform/net/FakeLoader.h"
#include "props/core/PropsPageModelTable.h"
#include "tests/fuzz/FuzzHarness.h"
#include "tests/fuzz/PropsPageFixture.h"

namespace {

// How the game-service server accepts a claim, draw, flop or exchange: one prize.
net::Response accepted() {
    const base::Value prize = {{"amount", 10},     {"desc", "放入背包后可使用"},
                               {"mid", "2000"},    {"bind", 1},
                               {"type", 1},        {"name", "元宝"},
                               {"icon", "/static/props/2000.png"}};
    net::Response response;
    response.status = 200;
    response.body = base::Json::writeCompact(
        {{"code", 200}, {"msg", "领取成功"}, {"data", {{"list", base::Value::array({prize})}}}});
    return response;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::optional<base::Value> menu =
        base::Json::parse(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!menu || !menu->is_object()) return 0;
    for (const std::string& menuId : MenuSamples::menuIds()) (void)PropsPageModelTable::build(menuId, *menu);

    auto& harness = fuzz::FuzzHarness<fuzz::PropsPageFixture>::next();
    harness.loader().setResponder([reply = accepted()](const net::Request&) { return std::optional(reply); });
    harness.open(harness.pageOf(data[0]), *menu);
    harness.tapEverything();
    harness.rebind(*menu);
    harness.close();
    return 0;
}
