// Throughput of the request codecs: MD5 (signs), 3DES + Base64 (encrypted bodies)
// and gzip (channel bodies), on 1 KiB and 64 KiB inputs.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "platform/base/Base64.h"
#include "platform/base/Gzip.h"
#include "platform/base/Md5.h"
#include "platform/base/TripleDes.h"

namespace {

// JSON-like text, so that gzip sees the kind of redundancy real bodies have.
std::string sampleBody(size_t size) {
    // The fixed seed makes the text for a given size the same in every run, so figures from
    // different runs compare like with like.
    std::mt19937 generator(7);
    std::string body;
    while (body.size() < size) {
        body += "{\"role_id\":\"" + std::to_string(generator() % 100000) + "\",\"server_id\":\"" +
                std::to_string(generator() % 500) + "\",\"money\":\"" + std::to_string(generator() % 648) + ".00\"},";
    }
    // The loop appends whole records and can overshoot size; cutting back gives exactly size
    // bytes, usually ending in the middle of a record.
    body.resize(size);
    return body;
}

// The input is built before the timed loop, so only the hashing is measured.
void BM_Md5(benchmark::State& state) {
    const std::string body = sampleBody(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(base::Md5::hex(body));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_TripleDesBase64(benchmark::State& state) {
    const std::string body = sampleBody(static_cast<size_t>(state.range(0)));
    // 24 characters make three 8-byte DES keys, and the IV's 8 fill one DES block.
    const std::string key = "0123456789abcdef01234567";
    const std::string iv = "12345678";
    for (auto _ : state) benchmark::DoNotOptimize(base::Base64::encode(*base::TripleDes::encrypt(body, key, iv)));
    // Counts the plain input, not the longer Base64 text, so the rate covers both steps together
    // per body byte.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

void BM_GzipCompress(benchmark::State& state) {
    const std::string body = sampleBody(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(base::gzipCompress(body));
    // Uncompressed bytes: 1,000 iterations at 1,024 count as 1,024,000, however small the output.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

// Bytes processed counts the decompressed size.
void BM_Gunzip(benchmark::State& state) {
    const std::string compressed = base::gzipCompress(sampleBody(static_cast<size_t>(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(base::gunzip(compressed));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}

}  // namespace

// Each Arg reaches the function as state.range(0): 1 << 10 is 1,024 bytes and 64 << 10 is 65,536.
BENCHMARK(BM_Md5)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_TripleDesBase64)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_GzipCompress)->Arg(1 << 10)->Arg(64 << 10);
BENCHMARK(BM_Gunzip)->Arg(1 << 10)->Arg(64 << 10);
