#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace base {

// The process's source of random numbers: uniform 32-bit values from the kernel's
// generator, replaceable in tests. Main thread only.
class Random {
public:
    static uint32_t next32();
    // Every later next32() (and uuidString()) draws from source until reset().
    static void setSource(std::function<uint32_t()> source);
    static void reset();

    // A random (version 4) UUID in upper case, groups 8-4-4-4-12, from four
    // next32() values.
    static std::string uuidString();
};

}  // namespace base
