#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace net {

// An absolute URL read from a text, as the platform's URL-from-string reads it:
// the text must be a complete URL of RFC 3986 characters. Spaces, control
// characters, bytes outside ASCII, characters a URL may not hold unescaped
// (" < > \ ^ ` { | }), brackets outside an IPv6 host, a second "#", a "%" without
// two hex digits, a missing or malformed scheme and a bad port all make parse()
// give no value. The text is kept exactly as given.
class Url {
public:
    static std::optional<Url> parse(std::string_view text);

    const std::string& absoluteString() const { return text_; }
    // As written ("http", "HTTPS", "alipays").
    const std::string& scheme() const { return scheme_; }
    // Empty when the URL has no authority ("tel:123"); an IPv6 host without brackets.
    const std::string& host() const { return host_; }
    std::optional<int> port() const { return port_; }
    // Still percent-encoded; empty when there is none.
    const std::string& path() const { return path_; }
    // The part after "?" and before "#"; empty when there is none.
    const std::string& query() const { return query_; }
    // The part after "#"; empty when there is none.
    const std::string& fragment() const { return fragment_; }
    // "scheme://host[:port]" in lower case, the port only when it is not the
    // scheme's default (80 for http, 443 for https), an IPv6 host in brackets; no
    // value when the URL has no host (an opaque origin: "about:blank", "data:...").
    std::optional<std::string> origin() const;

private:
    Url() = default;
    bool parseAuthority(std::string_view authority);

    std::string text_;
    std::string scheme_;
    std::string host_;
    std::optional<int> port_;
    std::string path_;
    std::string query_;
    std::string fragment_;
};

}  // namespace net
