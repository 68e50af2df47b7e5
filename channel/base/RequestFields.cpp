/*
 * Writes optional texts under a key, replacing an entry already there; a present but empty text is
 * stored by both functions.
 */
#include "channel/base/RequestFields.h"

void RequestFields::setObjectForField(base::Value& dict, const std::optional<std::string>& value,
                                      std::string_view key) {
    dict[std::string(key)] = value.value_or("");
}

void RequestFields::setObjectForOPField(base::Value& dict, const std::optional<std::string>& value,
                                        std::string_view key) {
    if (value) dict[std::string(key)] = *value;
}
