/*
 * The listed addresses and each queried address are reduced to an origin by the same originOf, so
 * a path or query never decides a match; an entry that yields no origin is skipped, which leaves a
 * shorter list.
 */
#include "platform/web/AllowedOrigins.h"

#include <algorithm>

#include "platform/net/Url.h"

namespace web {

AllowedOrigins::AllowedOrigins(const std::vector<std::string>& addresses) {
    for (const std::string& address : addresses) {
        if (std::optional<std::string> origin = originOf(address)) origins_.push_back(*origin);
    }
}

bool AllowedOrigins::allows(std::string_view address) const {
    const std::optional<std::string> origin = originOf(address);
    return origin && std::ranges::find(origins_, *origin) != origins_.end();
}

std::optional<std::string> AllowedOrigins::originOf(std::string_view address) {
    const std::optional<net::Url> url = net::Url::parse(address);
    return url ? url->origin() : std::nullopt;
}

}  // namespace web
