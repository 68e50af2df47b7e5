/*
 * Compiles one PCRE2 pattern and tests whether a whole text matches it. The constructor sets code_
 * and context_ together, once both exist, so a null code_ alone marks a pattern that matches
 * nothing. matchesWhole() makes its own match data for each call and changes neither member; the
 * destructor frees both.
 */
#include "platform/base/Pattern.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <memory>

#include "platform/base/Log.h"

namespace base {

Pattern::Pattern(std::string_view pattern, Units units) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    // The two anchors tie a match to both ends of the text: "b+" accepts "bbb" but not "abbb".
    uint32_t options = PCRE2_ANCHORED | PCRE2_ENDANCHORED | PCRE2_DOLLAR_ENDONLY;
    // In this mode "." takes a whole UTF-8 character, so it accepts the two bytes of "é", which
    // Bytes counts as two units. Invalid bytes match nothing instead of making the call fail.
    if (units == Units::Characters) options |= PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                     &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        logf("Pattern: \"%@\" does not compile at %lu: %@", std::string(pattern), static_cast<unsigned long>(offset),
             std::string(reinterpret_cast<const char*>(message)));
        return;
    }
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    if (!context) {
        pcre2_code_free(code);
        return;
    }
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    code_ = code;
    context_ = context;
}

Pattern::~Pattern() {
    // Both free functions accept null, which is what the members hold after a failed construction.
    pcre2_code_free(code_);
    pcre2_match_context_free(context_);
}

bool Pattern::matchesWhole(std::string_view text) const {
    if (!code_) return false;
    const std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> data(
        pcre2_match_data_create_from_pattern(code_, nullptr), &pcre2_match_data_free);
    if (!data) return false;
    // An empty view may carry no pointer; PCRE2 wants one.
    const char* subject = text.data() ? text.data() : "";
    const int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(subject), text.size(), 0, 0, data.get(),
                                   context_);
    if (result == PCRE2_ERROR_MATCHLIMIT || result == PCRE2_ERROR_DEPTHLIMIT || result == PCRE2_ERROR_HEAPLIMIT) {
        logf("Pattern: a match of %lu bytes ran out of its limits; taken as no match",
             static_cast<unsigned long>(text.size()));
    }
    // PCRE2 reports no match and failures alike as negative codes, so one test covers both.
    return result >= 0;
}

}  // namespace base
