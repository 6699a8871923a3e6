// The list of every field a translation file may hold, with its kind, read from the one
// checked-in schema (resources/Languages/schema.json). The schema is what tells a field that
// does not exist from one that is merely empty, and what a loaded file is checked against.
//
// The file is one JSON object; each member is a field name and either its kind ("text",
// "plural", "list", "array") or an object {"kind": ..., "args": N} for a text that callers
// fill with the placeholders %1 to %N. Code names fields through the i18n lookups
// (GetByProperty, GetPlurals, GetList, GetArray) with the name written out, so a test can
// find every name the code uses and check it against this list.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace grusk {

enum class FieldKind { Text, Plural, List, Array };

/// "text", "plural", "list" or "array".
std::string_view FieldKindName(FieldKind kind);

class TranslationSchema final {
  public:
    struct Field {
        std::string name;
        FieldKind kind = FieldKind::Text;
        int args = 0;  ///< placeholders %1..%args that callers fill
    };

    /// Parses the schema text; on failure returns null and sets `error` (naming the field).
    static std::shared_ptr<const TranslationSchema> Parse(std::string_view json,
                                                          std::string& error);

    /// The field of that exact name, or null when the record has no such field.
    const Field* Find(std::string_view name) const;
    /// Every field, in name order.
    std::vector<const Field*> Fields() const;
    size_t size() const { return fields_.size(); }

  private:
    std::map<std::string, Field, std::less<>> fields_;
};

}  // namespace grusk
