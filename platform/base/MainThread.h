#pragma once

namespace base {

// The main thread: the process's first thread, which runs the loop and owns all
// application state. Services that keep such state check their callers with
// BASE_ASSERT_MAIN_THREAD() instead of taking locks.
class MainThread {
public:
    // Whether the calling thread is the main thread. Safe to call from any thread.
    static bool isCurrent();
    // Aborts with a message naming file and line when the calling thread is not
    // the main thread.
    static void check(const char* file, int line);
};

}  // namespace base

// In debug builds, aborts when the caller is not on the main thread; compiled out
// when NDEBUG is defined (release builds, including RelWithDebInfo).
#ifdef NDEBUG
#define BASE_ASSERT_MAIN_THREAD() static_cast<void>(0)
#else
#define BASE_ASSERT_MAIN_THREAD() ::base::MainThread::check(__FILE__, __LINE__)
#endif
