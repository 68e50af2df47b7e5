#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/Json.h"
#include "platform/base/Value.h"

// The JSON-to-model mapper of the props SDK's models. A model lists its fields with
// their JSON keys; each field is read by its type:
// - optional text: a text itself, a number its decimal text, true/false "1"/"0";
//   missing, null and containers leave it empty;
// - 64-bit integer: a number (truncated), a truth, or a text's leading integer;
//   anything else 0; a real likewise; a truth is an integer that is not 0;
// - optional model (a class with static fromJson): built from a JSON object; any
//   other value leaves it empty;
// - optional array of models: built from a JSON array, one model per object element
//   in order (other elements are left out); optional array of texts: the text form
//   of every text or number element.
// Nothing here fails on outside input.
class JsonModel {
public:
    template <class Model, class T>
    struct Field {
        const char* key;
        T Model::*member;
    };

    template <class Model, class T>
    static Field<Model, T> field(const char* key, T Model::*member) {
        return {key, member};
    }

    // A model of the JSON object's fields; a value that is no object fills nothing.
    template <class Model, class... T>
    static Model map(const base::Value& json, const Field<Model, T>&... fields) {
        Model model;
        fill(model, json, fields...);
        return model;
    }

    // Fills the listed fields of an existing model (a model built on another one's
    // fields fills those first).
    template <class Model, class... T>
    static void fill(Model& model, const base::Value& json, const Field<Model, T>&... fields) {
        (read(base::find(json, fields.key), model.*(fields.member)), ...);
    }

private:
    static void read(const base::Value* value, std::optional<std::string>& out) { out = base::Json::text(value); }
    static void read(const base::Value* value, int64_t& out) { out = base::Json::integer(value); }
    static void read(const base::Value* value, double& out) { out = base::Json::real(value); }
    static void read(const base::Value* value, bool& out) { out = base::Json::integer(value) != 0; }
    static void read(const base::Value* value, std::optional<std::vector<std::string>>& out) {
        if (!value || !value->is_array()) return;
        out.emplace();
        for (const base::Value& element : *value) {
            if (auto text = base::Json::text(&element)) out->push_back(*text);
        }
    }
    template <class Model>
    static void read(const base::Value* value, std::optional<Model>& out) {
        if (value && value->is_object()) out = Model::fromJson(*value);
    }
    template <class Model>
    static void read(const base::Value* value, std::optional<std::vector<Model>>& out) {
        if (!value || !value->is_array()) return;
        out.emplace();
        for (const base::Value& element : *value) {
            if (element.is_object()) out->push_back(Model::fromJson(element));
        }
    }
};
