/*
 * Looks up libcurl's functions by name when get() is first called, and sets available_ only once
 * the library is open, every name is found and global_init has been called.
 */
#include "platform/net/CurlLibrary.h"

#include <dlfcn.h>

#include <type_traits>

#include "platform/base/Log.h"

namespace net {
namespace {

// The soname of libcurl 7.x and 8.x alike.
constexpr char kSoname[] = "libcurl.so.4";

}  // namespace

const CurlLibrary& CurlLibrary::get() {
    // Threads that call during the first load wait here until the constructor returns; a failed
    // load is not tried again, as the same object is kept.
    static const CurlLibrary library;
    return library;
}

CurlLibrary::CurlLibrary() {
    // Never closed: libcurl stays for the life of the process, as a linked one would.
    void* handle = dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error_ = std::string("cannot open ") + kSoname + ": " + (why ? why : "unknown error");
        base::logf("network: %@", error_);
        return;
    }
    bool complete = true;
    // The cast takes its type from the member's declaration, unchecked against the library, so the
    // header's signatures must match libcurl's. error_ keeps the first missing name: without
    // multi_poll and multi_wakeup it names curl_multi_poll.
    auto bind = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function && complete) {
            complete = false;
            error_ = std::string(kSoname) + " lacks " + name;
        }
    };
    bind(global_init, "curl_global_init");
    bind(easy_init, "curl_easy_init");
    bind(easy_setopt, "curl_easy_setopt");
    bind(easy_getinfo, "curl_easy_getinfo");
    bind(easy_perform, "curl_easy_perform");
    bind(easy_cleanup, "curl_easy_cleanup");
    bind(easy_strerror, "curl_easy_strerror");
    bind(slist_append, "curl_slist_append");
    bind(slist_free_all, "curl_slist_free_all");
    bind(multi_init, "curl_multi_init");
    bind(multi_add_handle, "curl_multi_add_handle");
    bind(multi_remove_handle, "curl_multi_remove_handle");
    bind(multi_perform, "curl_multi_perform");
    bind(multi_info_read, "curl_multi_info_read");
    bind(multi_timeout, "curl_multi_timeout");
    bind(multi_poll, "curl_multi_poll");
    bind(multi_wakeup, "curl_multi_wakeup");
    bind(multi_cleanup, "curl_multi_cleanup");
    // Returns before global_init is called, as its own pointer may be the null one.
    if (!complete) {
        base::logf("network: %@", error_);
        return;
    }
    // A failed init shows as failing transfers.
    global_init(CURL_GLOBAL_DEFAULT);
    available_ = true;
}

}  // namespace net
