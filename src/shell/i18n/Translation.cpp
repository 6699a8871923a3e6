#include "shell/i18n/Translation.h"

#include <nlohmann/json.hpp>

namespace grusk {

namespace {

using Json = nlohmann::json;

bool ReadPlurals(const Json& j, Plurals& out, std::string& why) {
    if (!j.is_object()) {
        why = "a plural record must be an object";
        return false;
    }
    for (auto& [form, text] : j.items()) {
        std::string* slot = form == "zero"    ? &out.zero
                            : form == "one"   ? &out.one
                            : form == "two"   ? &out.two
                            : form == "few"   ? &out.few
                            : form == "many"  ? &out.many
                            : form == "other" ? &out.other
                                              : nullptr;
        if (!slot) {
            why = "unknown plural form \"" + form + "\"";
            return false;
        }
        if (text.is_null()) continue;
        if (!text.is_string()) {
            why = "plural form \"" + form + "\" must be a text";
            return false;
        }
        *slot = text.get<std::string>();
    }
    return true;
}

bool ReadList(const Json& j, std::vector<std::string>& out, std::string& why) {
    if (!j.is_array()) {
        why = "a list must be an array of texts";
        return false;
    }
    for (auto& line : j) {
        if (!line.is_string()) {
            why = "a list must be an array of texts";
            return false;
        }
        out.push_back(line.get<std::string>());
    }
    return true;
}

Translation::Value EmptyOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return std::string();
        case FieldKind::Plural:
            return Plurals();
        case FieldKind::List:
        case FieldKind::Array:
            return std::vector<std::string>();
    }
    return std::string();
}

}  // namespace

std::shared_ptr<const Translation> Translation::Parse(
    std::shared_ptr<const TranslationSchema> schema, std::string_view json, std::string_view source,
    std::vector<std::string>& problems) {
    auto doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(std::string(source) + ": not a JSON object");
        return nullptr;
    }
    auto t = std::make_shared<Translation>();
    t->schema_ = std::move(schema);
    for (const auto* field : t->schema_->Fields())
        t->values_.emplace(field->name, EmptyOf(field->kind));

    for (auto& [key, value] : doc.items()) {
        const auto* field = t->schema_->Find(key);
        if (!field) {
            t->unknownKeys_.push_back(key);
            continue;
        }
        std::string why;
        Value parsed = EmptyOf(field->kind);
        bool ok = false;
        switch (field->kind) {
            case FieldKind::Text:
                ok = value.is_string() || value.is_null();
                if (value.is_string()) parsed = value.get<std::string>();
                if (!ok) why = "a text field must be a text";
                break;
            case FieldKind::Plural:
                ok = ReadPlurals(value, std::get<Plurals>(parsed), why);
                break;
            case FieldKind::List:
            case FieldKind::Array:
                ok = ReadList(value, std::get<std::vector<std::string>>(parsed), why);
                break;
        }
        if (!ok) {
            problems.push_back(std::string(source) + ": " + key + ": " + why);
            continue;
        }
        t->values_[key] = std::move(parsed);
        t->given_[key] = true;
    }
    return t;
}

const Translation::Value* Translation::Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

const std::string* Translation::Text(std::string_view name) const {
    const Value* v = Find(name);
    return v ? std::get_if<std::string>(v) : nullptr;
}

const Plurals* Translation::Plural(std::string_view name) const {
    const Value* v = Find(name);
    return v ? std::get_if<Plurals>(v) : nullptr;
}

const std::vector<std::string>* Translation::List(std::string_view name) const {
    const Value* v = Find(name);
    return v ? std::get_if<std::vector<std::string>>(v) : nullptr;
}

bool Translation::WasGiven(std::string_view name) const {
    return given_.count(name) > 0;
}

}  // namespace grusk
