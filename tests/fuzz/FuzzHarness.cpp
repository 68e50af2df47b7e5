#include "tests/fuzz/FuzzHarness.h"

#include <memory>

namespace fuzz {

FuzzHarness& FuzzHarness::next() {
    static std::unique_ptr<FuzzHarness> harness;
    if (!harness || ++harness->runs_ >= kRunsPerSetUp) {
        harness.reset();
        harness.reset(new FuzzHarness());
        harness->SetUp();
    }
    return *harness;
}

FuzzHarness::~FuzzHarness() { TearDown(); }

}  // namespace fuzz
