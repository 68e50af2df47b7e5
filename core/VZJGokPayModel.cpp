/*
 * Leaves the parsing to the base model and wraps its fields in the core's type; a failed parse
 * stays no value.
 */
#include "core/VZJGokPayModel.h"

VZJGokPayModel VZJGokPayModel::fromJson(const base::Value& json) {
    return VZJGokPayModel(VZJSuperPayModel::fromJson(json));
}

std::optional<VZJGokPayModel> VZJGokPayModel::fromJsonText(std::string_view text) {
    std::optional<VZJSuperPayModel> fields = VZJSuperPayModel::fromJsonText(text);
    if (!fields) return std::nullopt;
    return VZJGokPayModel(std::move(*fields));
}
