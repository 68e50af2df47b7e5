#pragma once

namespace fuzz {

// A fixture of the tests set up outside GoogleTest for a fuzz target: Fixture is a
// test fixture class (usually a subclass that makes public what the target uses).
// It is set up again every kRunsPerSetUp inputs, so that state piled up by earlier
// inputs (recorded requests, guards) stays small.
template <class Fixture>
class FuzzHarness final : public Fixture {
public:
    static constexpr int kRunsPerSetUp = 500;

    // The harness for the next input, set up afresh when due.
    static FuzzHarness& next() {
        // Never destroyed at exit: the fixture's tear-down needs the platform's
        // statics, which may be gone by then. It stays reachable, so it is no leak.
        static FuzzHarness* harness = nullptr;
        if (!harness || ++harness->runs_ >= kRunsPerSetUp) {
            delete harness;
            harness = new FuzzHarness();
            harness->SetUp();
        }
        return *harness;
    }
    ~FuzzHarness() override { this->TearDown(); }

    void TestBody() override {}

private:
    FuzzHarness() = default;
    int runs_ = 0;
};

}  // namespace fuzz
