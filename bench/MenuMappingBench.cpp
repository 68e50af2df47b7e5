// Mapping a menu reply of "/newmenu/index" onto its page model: the largest sample
// reply of the devserver (by its JSON text), parsed and mapped, and mapped alone.
#include <benchmark/benchmark.h>

#include <string>

#include "devserver/MenuSamples.h"
#include "platform/base/Json.h"
#include "props/core/PropsPageModelTable.h"

namespace {

// The id travels with the text because the page model is built from the menu id as well as the
// data.
struct Largest {
    std::string menuId;
    std::string reply;  // the whole reply's JSON text
};

// Builds the sample on the first call and keeps it for the rest of the run. Both benchmarks call
// this before their timed loop, so writing out and comparing the replies is not measured.
const Largest& largest() {
    static const Largest sample = [] {
        Largest best;
        for (const std::string& id : MenuSamples::menuIds()) {
            const base::Value reply = {{"code", 200}, {"msg", "ok"}, {"data", MenuSamples::data(id)}};
            std::string text = base::Json::writeCompact(reply);
            // Sizes are in bytes of compact JSON. The strict comparison keeps the earlier menu on
            // a tie, and the empty starting text lets the first menu win.
            if (text.size() > best.reply.size()) best = {id, std::move(text)};
        }
        return best;
    }();
    return sample;
}

void BM_ParseAndMapLargestMenuReply(benchmark::State& state) {
    const Largest& sample = largest();
    for (auto _ : state) {
        const base::Value reply = base::Json::parse(sample.reply).value_or(base::Value());
        benchmark::DoNotOptimize(PropsPageModelTable::build(sample.menuId, base::Json::object(reply, "data")));
    }
    // Total bytes are rounds times the text's size, from which the library reports a throughput.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sample.reply.size()));
    state.SetLabel("menu " + sample.menuId + ", " + std::to_string(sample.reply.size()) + " bytes");
}
BENCHMARK(BM_ParseAndMapLargestMenuReply);

void BM_MapLargestMenuData(benchmark::State& state) {
    const Largest& sample = largest();
    // Parsed once outside the loop, so that only the mapping is timed.
    const base::Value reply = base::Json::parse(sample.reply).value_or(base::Value());
    const base::Value& data = base::Json::object(reply, "data");
    for (auto _ : state) benchmark::DoNotOptimize(PropsPageModelTable::build(sample.menuId, data));
    state.SetLabel("menu " + sample.menuId);
}
BENCHMARK(BM_MapLargestMenuData);

}  // namespace
