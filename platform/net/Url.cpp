/*
 * Splits an absolute URL into its parts and builds its origin. parse first checks the characters
 * of the whole text, then takes the scheme, cuts off the fragment and the query, and leaves host
 * and port to parseAuthority; what remains is the path. The first rule broken ends the parse
 * without a value, so callers never see a half-filled Url. origin works later from the stored
 * parts and does the lower-casing, which parse leaves undone.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

#include "platform/base/Text.h"

namespace net {
namespace {

bool isAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }
bool isUnreserved(char c) { return isAlpha(c) || isDigit(c) || c == '-' || c == '.' || c == '_' || c == '~'; }
bool isSubDelim(char c) { return std::string_view("!$&'()*+,;=").find(c) != std::string_view::npos; }
bool isGenDelim(char c) { return std::string_view(":/?#[]@").find(c) != std::string_view::npos; }

// Every character is one RFC 3986 allows somewhere in a URL, and every "%" starts
// an escape of two hex digits.
bool hasOnlyUrlCharacters(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // Both digits must lie inside the text: "%41" passes, while "%4" at the end fails
            // before anything past it is read.
            if (i + 2 >= text.size() || !isHex(text[i + 1]) || !isHex(text[i + 2])) return false;
            i += 2;
            continue;
        }
        if (!isUnreserved(c) && !isSubDelim(c) && !isGenDelim(c)) return false;
    }
    return true;
}

// The characters of a registered host name or user info, "%" escapes already checked.
bool isNameCharacter(char c) { return isUnreserved(c) || isSubDelim(c) || c == '%'; }

}  // namespace

std::optional<Url> Url::parse(std::string_view text) {
    if (text.empty() || !hasOnlyUrlCharacters(text)) return std::nullopt;

    const size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    const std::string_view scheme = text.substr(0, colon);
    // The first colon may belong to something other than a scheme: in "a/b:c" the candidate is
    // "a/b", and the slash refuses it.
    if (!std::all_of(scheme.begin(), scheme.end(),
                     [](char c) { return isAlpha(c) || isDigit(c) || c == '+' || c == '-' || c == '.'; }))
        return std::nullopt;

    std::string_view rest = text.substr(colon + 1);
    std::string_view fragment, query;
    // The fragment is cut before the query because a "?" after "#" belongs to the fragment:
    // "x:y#c?d" has the fragment "c?d" and no query.
    if (const size_t hash = rest.find('#'); hash != std::string_view::npos) {
        fragment = rest.substr(hash + 1);
        rest = rest.substr(0, hash);
        if (fragment.find('#') != std::string_view::npos) return std::nullopt;
    }
    if (const size_t question = rest.find('?'); question != std::string_view::npos) {
        query = rest.substr(question + 1);
        rest = rest.substr(0, question);
    }

    Url url;
    // Without "//" there is no authority, and the rest is the path: "tel:123" has the path "123"
    // and an empty host.
    if (rest.substr(0, 2) == "//") {
        rest.remove_prefix(2);
        const size_t slash = rest.find('/');
        const std::string_view authority = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        if (!url.parseAuthority(authority)) return std::nullopt;
    }
    // Brackets belong to IPv6 hosts only.
    for (std::string_view part : {rest, query, fragment})
        if (part.find_first_of("[]") != std::string_view::npos) return std::nullopt;

    // The parts so far are views into the caller's text; the Url stores its own copies and does
    // not depend on that text afterwards.
    url.text_ = text;
    url.scheme_ = scheme;
    url.path_ = rest;
    url.query_ = query;
    url.fragment_ = fragment;
    return url;
}

bool Url::parseAuthority(std::string_view authority) {
    // User info is checked and then dropped, so it survives only in absoluteString. A second "@"
    // is left in the host or port, whose checks refuse it.
    if (const size_t at = authority.find('@'); at != std::string_view::npos) {
        const std::string_view userInfo = authority.substr(0, at);
        if (!std::all_of(userInfo.begin(), userInfo.end(), [](char c) { return isNameCharacter(c) || c == ':'; }))
            return false;
        authority.remove_prefix(at + 1);
    }

    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const size_t close = authority.find(']');
        if (close == std::string_view::npos) return false;
        const std::string_view address = authority.substr(1, close - 1);
        if (address.empty() || !std::all_of(address.begin(), address.end(),
                                            [](char c) { return isHex(c) || c == ':' || c == '.'; }))
            return false;
        host_ = address;
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return false;
            portText = after.substr(1);
        }
    } else {
        // Everything after the first colon counts as port text, so "h:80:90" fails the digit check
        // below.
        const size_t colon = authority.find(':');
        const std::string_view name = authority.substr(0, colon);
        if (!std::all_of(name.begin(), name.end(), isNameCharacter)) return false;
        host_ = name;
        if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
    }

    // A colon with nothing after it is accepted and means no port, the same as no colon.
    if (portText.empty()) return true;
    // At most five digits keeps stoi within int; "99999" gets this far and is refused by the range
    // check, and "00080" becomes 80.
    if (portText.size() > 5 || !std::all_of(portText.begin(), portText.end(), isDigit)) return false;
    const int port = std::stoi(std::string(portText));
    if (port > 65535) return false;
    port_ = port;
    return true;
}

std::optional<std::string> Url::origin() const {
    if (host_.empty()) return std::nullopt;
    const std::string scheme = base::toLowerAscii(scheme_);
    const std::string host = base::toLowerAscii(host_);
    // A colon in the host can only come from the bracketed form, as parseAuthority cuts other
    // hosts at their first colon; the brackets it took off are put back here.
    std::string text = scheme + "://" + (host.find(':') == std::string::npos ? host : "[" + host + "]");
    // An absent port equals neither number. Port 443 is left out for https but written for http.
    const bool defaultPort = (scheme == "http" && port_ == 80) || (scheme == "https" && port_ == 443);
    if (port_ && !defaultPort) text += ":" + std::to_string(*port_);
    return text;
}

}  // namespace net
