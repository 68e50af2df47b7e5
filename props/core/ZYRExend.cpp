/*
 * Tests parsed JSON values for blankness and turns scalars into text. Trimming serves the test
 * only: zyr_safeString returns a text with its outer spaces kept.
 */
#include "props/core/ZYRExend.h"

#include "props/core/ZYRGeneral.h"

bool ZYRExend::zyr_isValidObject(const base::Value* value) {
    if (!value || value->is_null()) return true;
    return value->is_string() && ZYRGeneral::zyr_trim(value).empty();
}

std::string ZYRExend::zyr_safeString(const base::Value* value) {
    if (!value) return "";
    if (value->is_string() || value->is_number() || value->is_boolean()) return base::describe(*value);
    return "";
}
