#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/base/Value.h"

namespace base {

// One argument of format(): an integer, a real, a text or a value.
class FormatArg {
public:
    FormatArg(int v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(long long v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned v) : kind_(Kind::Int), i_(v) {}
    FormatArg(unsigned long v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}
    FormatArg(unsigned long long v) : kind_(Kind::Int), i_(static_cast<int64_t>(v)) {}
    FormatArg(double v) : kind_(Kind::Real), d_(v) {}
    FormatArg(const char* v) : kind_(v ? Kind::Text : Kind::Missing), s_(v ? v : "") {}
    FormatArg(std::string_view v) : kind_(Kind::Text), s_(v) {}
    FormatArg(const std::string& v) : kind_(Kind::Text), s_(v) {}
    FormatArg(const Value& v) : kind_(Kind::Json), v_(&v) {}
    FormatArg(const Value* v) : kind_(v ? Kind::Json : Kind::Missing), v_(v) {}

    // "%@" of the argument.
    std::string text() const;
    int64_t integer() const;
    double real() const;

private:
    enum class Kind { Int, Real, Text, Json, Missing };
    Kind kind_;
    int64_t i_ = 0;
    double d_ = 0;
    std::string_view s_;
    const Value* v_ = nullptr;
};

// printf-style formatting with the platform's "%@" (the text form of any
// argument, see describe()). Supports %d %i %u %ld %lld %lu %zu %x %X %o %c,
// %f %e %g with flags, width and precision ("%.1f", "%.f", "%0.f", "%02X"),
// %s, %@ and %%. A missing argument formats as "(null)" or 0.
std::string formatArgs(std::string_view fmt, std::initializer_list<FormatArg> args);

template <typename... Args>
std::string format(std::string_view fmt, const Args&... args) {
    return formatArgs(fmt, {FormatArg(args)...});
}

}  // namespace base
