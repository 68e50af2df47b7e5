#pragma once

// Defines GAMEHOST_HEAP_FROM_SANITIZER when the address sanitizer's allocator
// serves the heap: its statistics differ from glibc's, and it holds freed memory
// back by design.
#if defined(__SANITIZE_ADDRESS__)
#define GAMEHOST_HEAP_FROM_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GAMEHOST_HEAP_FROM_SANITIZER 1
#endif
#endif
