#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// The origins whose pages may talk with the app (post script messages it acts on,
// receive its calls). An address, or a frame's security origin, is allowed when its
// origin (net::Url::origin: scheme, host and a port other than the scheme's default,
// in lower case) is one of them; one without an origin (about:blank, data:, a text
// that is no absolute address) never is, and an empty list allows nothing.
class AllowedOrigins {
public:
    AllowedOrigins() = default;
    // The origins of the addresses; an address without one adds none.
    explicit AllowedOrigins(const std::vector<std::string>& addresses);

    bool allows(std::string_view address) const;
    // The origins, as net::Url::origin writes them, in the order given.
    const std::vector<std::string>& origins() const { return origins_; }
    bool empty() const { return origins_.empty(); }

    // The origin of an address; none for a text that is no absolute address with a host.
    static std::optional<std::string> originOf(std::string_view address);

private:
    std::vector<std::string> origins_;
};

}  // namespace web
