/*
 * Expands a printf-style format by handing one directive at a time to snprintf, with arguments
 * converted to whatever the directive asks for. formatArgs() collects flags, width and precision,
 * then takes the next argument through text(), integer() or real(). The conversion letter
 * therefore decides the type, not the argument, and a mismatch converts instead of misreading
 * memory. Arguments are used strictly in order, and surplus ones are ignored.
 */
#include "platform/base/Format.h"

#include <cstdio>
#include <vector>

namespace base {

std::string FormatArg::text() const {
    switch (kind_) {
        case Kind::Int: return std::to_string(i_);
        // Goes through Value so that a real prints the same way here as inside a described value.
        case Kind::Real: return describe(Value(d_));
        case Kind::Text: return std::string(s_);
        case Kind::Json: return describe(*v_);
        case Kind::Missing: break;
    }
    return "(null)";
}

int64_t FormatArg::integer() const {
    switch (kind_) {
        case Kind::Int: return i_;
        // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        case Kind::Real: return static_cast<int64_t>(d_);
        case Kind::Text: return integerValue(s_);
        case Kind::Json: return integerValue(*v_);
        case Kind::Missing: break;
    }
    return 0;
}

double FormatArg::real() const {
    switch (kind_) {
        case Kind::Int: return static_cast<double>(i_);
        case Kind::Real: return d_;
        case Kind::Text: return doubleValue(s_);
        case Kind::Json: return doubleValue(*v_);
        case Kind::Missing: break;
    }
    return 0;
}

std::string formatArgs(std::string_view fmt, std::initializer_list<FormatArg> args) {
    std::string out;
    const FormatArg* next = args.begin();
    // Stands in once the arguments run out: a null text has kind Missing, which yields "(null)" as
    // text and 0 as a number.
    const FormatArg missing(static_cast<const char*>(nullptr));
    auto take = [&]() -> const FormatArg& { return next != args.end() ? *next++ : missing; };
    char buf[512];

    for (size_t i = 0; i < fmt.size(); ++i) {
        if (fmt[i] != '%') {
            out += fmt[i];
            continue;
        }
        size_t j = i + 1;
        // Rebuilds the directive without its length modifiers, since integers are passed on as
        // long long whatever the format said. "%08ld" is collected as "%08" and becomes "%08lld"
        // below.
        std::string directive = "%";
        while (j < fmt.size() && std::string_view("-+ #0").find(fmt[j]) != std::string_view::npos) directive += fmt[j++];
        while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') directive += fmt[j++];
        if (j < fmt.size() && fmt[j] == '.') {
            directive += fmt[j++];
            while (j < fmt.size() && fmt[j] >= '0' && fmt[j] <= '9') directive += fmt[j++];
        }
        while (j < fmt.size() && std::string_view("hlqjztL").find(fmt[j]) != std::string_view::npos) ++j;
        // The format ended inside a directive, so the rest is copied as it stands: "50%" stays
        // "50%".
        if (j >= fmt.size()) {
            out.append(fmt.substr(i));
            break;
        }
        const char conv = fmt[j];
        switch (conv) {
            case '%': out += '%'; break;
            case '@':
            case 's': {
                const std::string text = take().text();
                // Without flags, width or precision the text is appended directly, whatever its
                // length.
                if (directive == "%") {
                    out += text;
                } else {
                    std::snprintf(buf, sizeof buf, (directive + "s").c_str(), text.c_str());
                    out += buf;
                }
                break;
            }
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                std::snprintf(buf, sizeof buf, (directive + "ll" + conv).c_str(), static_cast<long long>(take().integer()));
                out += buf;
                break;
            case 'c':
                std::snprintf(buf, sizeof buf, (directive + "c").c_str(), static_cast<int>(take().integer()));
                out += buf;
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G': {
                const std::string s = directive + conv;
                const int n = std::snprintf(buf, sizeof buf, s.c_str(), take().real());
                // snprintf returns the length it needed, not what it wrote. "%.600f" of 1.0 needs
                // 602 characters, so the number is printed again into a buffer of that length plus
                // the terminator.
                if (n >= static_cast<int>(sizeof buf)) {
                    std::vector<char> big(static_cast<size_t>(n) + 1);
                    std::snprintf(big.data(), big.size(), s.c_str(), (next - 1)->real());
                    out += big.data();
                } else {
                    out += buf;
                }
                break;
            }
            // An unknown conversion is copied out whole and takes no argument, so the following
            // directives keep theirs.
            default: out.append(fmt.substr(i, j - i + 1)); break;
        }
        // Leaves i on the conversion letter; the loop's own increment then steps past it.
        i = j;
    }
    return out;
}

}  // namespace base
