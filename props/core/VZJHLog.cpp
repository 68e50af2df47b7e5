/*
 * Builds the log text by calling itself on each element; a nested container's lines gain no extra
 * tabs, and a nested dictionary's separator lands on its own line.
 */
#include "props/core/VZJHLog.h"

std::string VZJHLog::descriptionWithLocale(const base::Value& value) {
    if (value.is_array()) {
        std::string text = "(\n";
        for (const base::Value& element : value) text += "\t" + descriptionWithLocale(element) + ",\n";
        return text + ")";
    }
    if (value.is_object()) {
        std::string text = "{\n";
        for (const auto& [key, element] : value.items())
            text += "\t" + key + " = " + descriptionWithLocale(element) + ";\n";
        return text + "}\n";
    }
    return base::describe(value);
}
