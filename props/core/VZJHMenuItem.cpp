/*
 * Converts a catalogue entry to and from JSON; the layout fields touchRect and isExpand take no
 * part, so they are lost on a round trip.
 */
#include "props/core/VZJHMenuItem.h"

#include "platform/base/Json.h"

VZJHMenuItem VZJHMenuItem::fromJson(const base::Value& json) {
    auto text = [&json](const char* key) { return base::Json::text(base::find(json, key)); };
    VZJHMenuItem item;
    item.ID = text("id");
    item.title = text("title");
    item.menu_id = text("menu_id");
    item.menu_name = text("menu_name");
    return item;
}

base::Value VZJHMenuItem::toJson() const {
    base::Value json = base::Value::object();
    auto put = [&json](const char* key, const std::optional<std::string>& value) {
        // A text that is present but empty is still written.
        if (value) json[key] = *value;
    };
    put("id", ID);
    put("title", title);
    put("menu_id", menu_id);
    put("menu_name", menu_name);
    return json;
}
