// The channel body codec (JSON -> Base64 -> scrambled numbers -> gzip, and back)
// against plain gzip of the same JSON, on 1 KiB and 64 KiB bodies. Both sides start
// from the same value and end with it: writing and parsing the JSON count on both.
// The counter "wire" is the size of the body on the wire, in bytes.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "channel/base/DecodeGzipBase64.h"
#include "platform/base/Gzip.h"
#include "platform/base/Json.h"

namespace {

const DecodeGzipBase64::KeyTable& table() {
    static const DecodeGzipBase64::KeyTable keys =
        *DecodeGzipBase64::keyTableFromText("O7Xy*-j0Tp+fA(/][,Du\\t3Bi|%2$Ixm6@{HsJ}aQkzKYNw;vWqRd1Er8C^ncU`Z");
    return keys;
}

// A reply-like JSON object of about size bytes: records of order fields.
base::Value sampleJson(size_t size) {
    std::mt19937 generator(7);
    base::Value records = base::Value::array();
    base::Value json = {{"code", 1}, {"msg", "获取成功"}};
    while (base::Json::writeCompact(json).size() < size) {
        records.push_back({{"z", "order" + std::to_string(generator() % 1000000)},
                           {"b", std::to_string(generator() % 648) + ".00"},
                           {"paytype", generator() % 2 ? "ptb" : "wx"},
                           {"create_time", std::to_string(1780000000 + generator() % 100000)},
                           {"d", "2026-05-28"}});
        json["data"] = records;
    }
    return json;
}

void setCounters(benchmark::State& state, const base::Value& json, size_t wireBytes) {
    const size_t jsonBytes = base::Json::writeCompact(json).size();
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * jsonBytes));
    state.counters["json"] = static_cast<double>(jsonBytes);
    state.counters["wire"] = static_cast<double>(wireBytes);
}

std::string plainEncode(const base::Value& json) { return base::gzipCompress(base::Json::writeCompact(json)); }

std::optional<base::Value> plainDecode(const std::string& body) {
    std::optional<std::string> text = base::gunzip(body);
    return text ? base::Json::parse(*text) : std::nullopt;
}

// A request body, as the client sends it.
void BM_ChannelEncode(benchmark::State& state) {
    const base::Value json = sampleJson(static_cast<size_t>(state.range(0)));
    size_t wire = 0;
    for (auto _ : state) {
        std::optional<std::string> body = DecodeGzipBase64::codingJSON(json, table());
        wire = body->size();
        benchmark::DoNotOptimize(body);
    }
    setCounters(state, json, wire);
}

// A reply body, as the client reads it.
void BM_ChannelDecode(benchmark::State& state) {
    const base::Value json = sampleJson(static_cast<size_t>(state.range(0)));
    const std::string body = *DecodeGzipBase64::codingReply(json, table());
    for (auto _ : state) benchmark::DoNotOptimize(DecodeGzipBase64::decodingJSON(body, table()));
    setCounters(state, json, body.size());
}

void BM_PlainGzip(benchmark::State& state) {
    const base::Value json = sampleJson(static_cast<size_t>(state.range(0)));
    size_t wire = 0;
    for (auto _ : state) {
        std::string body = plainEncode(json);
        wire = body.size();
        benchmark::DoNotOptimize(body);
    }
    setCounters(state, json, wire);
}

void BM_PlainGunzip(benchmark::State& state) {
    const base::Value json = sampleJson(static_cast<size_t>(state.range(0)));
    const std::string body = plainEncode(json);
    for (auto _ : state) benchmark::DoNotOptimize(plainDecode(body));
    setCounters(state, json, body.size());
}

// Encode and decode of one value, the figure the codec is judged by against plain
// gzip's.
void BM_ChannelRoundTrip(benchmark::State& state) {
    const base::Value json = sampleJson(static_cast<size_t>(state.range(0)));
    size_t wire = 0;
    for (auto _ : state) {
        const std::string body = *DecodeGzipBase64::codingReply(json, table());
        wire = body.size();
        benchmark::DoNotOptimize(DecodeGzipBase64::decodingJSON(body, table()));
    }
    setCounters(state, json, wire);
}

void BM_PlainRoundTrip(benchmark::State& state) {
    const base::Value json = sampleJson(static_cast<size_t>(state.range(0)));
    size_t wire = 0;
    for (auto _ : state) {
        const std::string body = plainEncode(json);
        wire = body.size();
        benchmark::DoNotOptimize(plainDecode(body));
    }
    setCounters(state, json, wire);
}

}  // namespace

BENCHMARK(BM_ChannelEncode)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_PlainGzip)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_ChannelDecode)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_PlainGunzip)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_ChannelRoundTrip)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_PlainRoundTrip)->Arg(1 << 10)->Arg(64 << 10);
