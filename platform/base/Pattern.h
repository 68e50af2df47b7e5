#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// PCRE2's 8-bit compiled pattern and match context (pcre2.h), named here so that
// users of this header need not include it.
struct pcre2_real_code_8;
struct pcre2_real_match_context_8;

namespace base {

// A regular expression for outside text (server replies, addresses, what the player
// types): PCRE2 syntax (look-ahead allowed), compiled once when the pattern is made,
// matched over the text's bytes. The matcher keeps its backtracking on the heap and
// stops at fixed limits, so no text can exhaust the stack or hold the main thread:
// a match that would need more work than the limits allow counts as no match.
// Callers keep their patterns as function statics, each compiled on first use. A
// made pattern is read only: safe to match from any thread.
class Pattern {
public:
    // Backtracking steps of one match (PCRE2's match limit).
    static constexpr uint32_t kMatchLimit = 200000;
    // Nested backtracking points of one match (PCRE2's depth limit).
    static constexpr uint32_t kDepthLimit = 2000;
    // Heap for the backtracking of one match, in KiB (PCRE2's heap limit).
    static constexpr uint32_t kHeapLimitKiB = 8192;

    enum class Units { Bytes, Characters };

    // A pattern that does not compile matches nothing (logged once, here).
    explicit Pattern(std::string_view pattern, Units units = Units::Bytes);
    ~Pattern();
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    bool isValid() const { return code_ != nullptr; }
    // True when the whole text matches (anchored at both ends; "$" matches at the
    // very end only). False for no match, a broken pattern or a match over the limits.
    bool matchesWhole(std::string_view text) const;

private:
    pcre2_real_code_8* code_ = nullptr;
    pcre2_real_match_context_8* context_ = nullptr;
};

}  // namespace base
