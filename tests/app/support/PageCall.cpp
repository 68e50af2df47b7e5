/*
 * Finds the CallbackFromIOS call in a script's text and parses its quoted argument as JSON.
 */
#include "tests/app/support/PageCall.h"

#include <string_view>

#include "platform/base/Json.h"
#include "tests/support/ScriptLiteral.h"

namespace testsupport {

std::optional<base::Value> pageCallArgument(const std::string& script) {
    constexpr std::string_view kCall = "CallbackFromIOS('";
    const size_t at = script.find(kCall);
    if (at == std::string::npos) return std::nullopt;
    bool endsAtTheEnd = false;
    const std::optional<std::string> literal = singleQuotedLiteral(script.substr(at), kCall, &endsAtTheEnd);
    // A call whose literal cannot be read, or does not end the script, counts as no call.
    if (!literal || !endsAtTheEnd) return std::nullopt;
    return base::Json::parse(*literal);
}

std::vector<base::Value> pageCallArguments(const std::vector<std::string>& scripts) {
    std::vector<base::Value> calls;
    // The null keeps each result at the index of its script.
    for (const std::string& script : scripts) calls.push_back(pageCallArgument(script).value_or(base::Value()));
    return calls;
}

}  // namespace testsupport
