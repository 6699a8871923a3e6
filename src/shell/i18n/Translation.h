// The texts of one language: one value per field of the schema. Fields the file leaves out
// are present and empty, so a lookup can always tell a missing field (not in the schema)
// from an empty text. Values whose JSON type does not fit the field's kind are dropped with
// a problem naming the key, and keys the schema does not know are kept aside (a newer
// downloaded file may carry them) but never looked up.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "shell/i18n/Plurals.h"
#include "shell/i18n/TranslationSchema.h"

namespace grusk {

class Translation final {
  public:
    using Value = std::variant<std::string, Plurals, std::vector<std::string>>;

    /// Parses one translation file. Returns null when the text is not a JSON object; other
    /// faults are listed in `problems` ("<source>: <key>: ...") and the rest is kept.
    static std::shared_ptr<const Translation> Parse(std::shared_ptr<const TranslationSchema> schema,
                                                    std::string_view json, std::string_view source,
                                                    std::vector<std::string>& problems);

    const TranslationSchema& schema() const { return *schema_; }
    /// The value of a field of the schema; null when the schema has no such field.
    const Value* Find(std::string_view name) const;
    /// Typed reads; null when the field is missing or of another kind.
    const std::string* Text(std::string_view name) const;
    const Plurals* Plural(std::string_view name) const;
    const std::vector<std::string>* List(std::string_view name) const;

    /// A copy of `base` in which each of `values` (named fields of the schema, each of its
    /// field's kind) takes the place of the base's value; other names are ignored.
    static std::shared_ptr<const Translation> WithValues(
        const Translation& base, const std::map<std::string, Value, std::less<>>& values);

    /// Keys of the file that the schema does not list, in file order.
    const std::vector<std::string>& unknownKeys() const { return unknownKeys_; }
    /// Keys of the file that were present (and of the right kind).
    bool WasGiven(std::string_view name) const;

  private:
    std::shared_ptr<const TranslationSchema> schema_;
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, bool, std::less<>> given_;
    std::vector<std::string> unknownKeys_;
};

}  // namespace grusk
