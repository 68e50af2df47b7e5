#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "channel/base/ChannelError.h"
#include "platform/base/Value.h"

// The plain transport of the channel server: parameters as an ordinary form (a
// percent-encoded x-www-form-urlencoded body for POST, the query for GET) and a
// plain JSON reply. A reply counts when its status is 2xx and its content type is
// JSON or "text/html"; its body must then be a JSON object or array (an empty body
// gives success with no value). Anything else reaches failure, which is also
// logged. Both blocks run on the main queue. A request belongs to the channel login
// it was sent under (ShareVale::login): an answer that comes after that login ended
// reaches neither block. One shared instance for the process.
class HVJDizNetTool {
public:
    using Success = std::function<void(const std::optional<base::Value>& reply)>;
    using Failure = std::function<void(const ChannelError& error)>;

    static HVJDizNetTool& sharedTool();

    // method 0 POSTs the form, method 1 GETs with the parameters in the query; any
    // other method does nothing at all (no request, no block).
    void requestWithURLString(const std::string& url, const base::Value& parameters, int64_t method,
                              Success success, Failure failure);
    // POST to the channel base address followed by path.
    void PostWithURLString(std::string_view path, const base::Value& parameters, Success success,
                           Failure failure);

    // The form text of a parameter dictionary: "key=value" pairs in order joined by
    // "&", keys and values percent-encoded as form values, values by their text form.
    static std::string formEncode(const base::Value& parameters);
};
