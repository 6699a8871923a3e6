/*
 * Turns the schema's JSON text into a map from field name to kind and placeholder count, and
 * answers lookups from that map. Parse is all or nothing: the first bad member ends it with null
 * and an error text. The result is handed out as const, so the pointers that Find and Fields give
 * stay valid as long as the schema lives, and callers must hold the schema while they use them.
 */
#include "shell/i18n/TranslationSchema.h"

#include <nlohmann/json.hpp>

namespace grusk {

namespace {

std::optional<FieldKind> KindByName(const std::string& name) {
    if (name == "text") return FieldKind::Text;
    if (name == "plural") return FieldKind::Plural;
    if (name == "list") return FieldKind::List;
    if (name == "array") return FieldKind::Array;
    return std::nullopt;
}

}  // namespace

std::string_view FieldKindName(FieldKind kind) {
    switch (kind) {
        case FieldKind::Text:
            return "text";
        case FieldKind::Plural:
            return "plural";
        case FieldKind::List:
            return "list";
        case FieldKind::Array:
            return "array";
    }
    return "text";
}

std::shared_ptr<const TranslationSchema> TranslationSchema::Parse(std::string_view json,
                                                                  std::string& error) {
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next test catches.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        error = "the schema is not a JSON object";
        return nullptr;
    }
    auto schema = std::make_shared<TranslationSchema>();
    for (auto& [name, value] : doc.items()) {
        Field field;
        field.name = name;
        std::string kind;
        if (value.is_string()) {
            kind = value.get<std::string>();
        } else if (value.is_object() && value.contains("kind") && value["kind"].is_string()) {
            kind = value["kind"].get<std::string>();
            if (value.contains("args")) {
                // A count written as 2.0 or "2" is refused, while 0 is allowed.
                if (!value["args"].is_number_integer() || value["args"].get<int>() < 0) {
                    error = "field " + name + ": \"args\" must be a count";
                    return nullptr;
                }
                field.args = value["args"].get<int>();
            }
        }
        // A member of the wrong shape, such as a number or an object without a "kind" text, leaves
        // kind empty and is refused here too.
        auto parsed = KindByName(kind);
        if (!parsed) {
            error = "field " + name + ": unknown kind \"" + kind + "\"";
            return nullptr;
        }
        field.kind = *parsed;
        schema->fields_.emplace(name, std::move(field));
    }
    return schema;
}

const TranslationSchema::Field* TranslationSchema::Find(std::string_view name) const {
    // The map's std::less<> compares a string_view directly, so no temporary string is built.
    auto it = fields_.find(name);
    return it == fields_.end() ? nullptr : &it->second;
}

std::vector<const TranslationSchema::Field*> TranslationSchema::Fields() const {
    std::vector<const Field*> out;
    out.reserve(fields_.size());
    for (auto& [name, field] : fields_) out.push_back(&field);
    return out;
}

}  // namespace grusk
