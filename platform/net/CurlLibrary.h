#pragma once

#include <string>

#include <curl/curl.h>

namespace net {

// libcurl, opened at run time rather than linked: loading it and the dozen
// libraries it needs takes about 20 ms, which a program that links it spends
// before main, on the way to its first window. CurlLoader opens it on its I/O
// thread at the first request, which comes after the game page's; a thread that
// needs it sooner waits for it.
//
// The functions are libcurl's, under their names without the "curl_" prefix. When
// the library cannot be opened, or lacks one of them, available() is false and
// error() says why; none of the functions may then be called.
class CurlLibrary {
public:
    // Opens the library once, initialised (curl_global_init) for the whole
    // process; thread-safe.
    static const CurlLibrary& get();

    bool available() const { return available_; }
    const std::string& error() const { return error_; }

    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    CURLcode (*easy_setopt)(CURL* easy, CURLoption option, ...) = nullptr;
    CURLcode (*easy_getinfo)(CURL* easy, CURLINFO info, ...) = nullptr;
    CURLcode (*easy_perform)(CURL* easy) = nullptr;
    void (*easy_cleanup)(CURL* easy) = nullptr;
    const char* (*easy_strerror)(CURLcode code) = nullptr;
    curl_slist* (*slist_append)(curl_slist* list, const char* line) = nullptr;
    void (*slist_free_all)(curl_slist* list) = nullptr;
    CURLM* (*multi_init)() = nullptr;
    CURLMcode (*multi_add_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_remove_handle)(CURLM* multi, CURL* easy) = nullptr;
    CURLMcode (*multi_perform)(CURLM* multi, int* running) = nullptr;
    CURLMsg* (*multi_info_read)(CURLM* multi, int* queued) = nullptr;
    CURLMcode (*multi_timeout)(CURLM* multi, long* milliseconds) = nullptr;
    CURLMcode (*multi_poll)(CURLM* multi, curl_waitfd extra[], unsigned int extraCount, int timeoutMs,
                            int* ready) = nullptr;
    CURLMcode (*multi_wakeup)(CURLM* multi) = nullptr;
    CURLMcode (*multi_cleanup)(CURLM* multi) = nullptr;

private:
    CurlLibrary();

    bool available_ = false;
    std::string error_;
};

}  // namespace net
