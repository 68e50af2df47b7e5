#include "tests/fuzz/FuzzHarness.h"

namespace fuzz {

FuzzHarness& FuzzHarness::next() {
    // Never destroyed at exit: the fixture's tear-down needs the platform's statics,
    // which may be gone by then. It stays reachable, so it is no leak.
    static FuzzHarness* harness = nullptr;
    if (!harness || ++harness->runs_ >= kRunsPerSetUp) {
        delete harness;
        harness = new FuzzHarness();
        harness->SetUp();
    }
    return *harness;
}

FuzzHarness::~FuzzHarness() { TearDown(); }

}  // namespace fuzz
