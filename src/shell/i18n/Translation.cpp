/*
 * Parses translation files against the schema and answers lookups by field name. `Parse` builds a
 * whole language, keeping an empty value for a field it cannot read, while
 * `CheckDownloadedTranslation` only sorts a file's fields into kept, refused and unknown and is
 * stricter about their content. Both start each field from `EmptyOf` and share the readers for
 * plurals and lists. `WithValues` lays single values over an existing translation, which is itself
 * left unchanged.
 */
#include "shell/i18n/Translation.h"

#include <nlohmann/json.hpp>
#include <set>

#include "shell/i18n/DownloadedTranslation.h"

namespace grusk {

namespace {

using Json = nlohmann::json;

// Reads a record form by form. An unknown form name or a value that is not a text fails the whole
// record, and `out` may then be partly filled, so callers drop it on false. A null form is skipped
// and stays empty, which the plural rules treat as not filled.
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

// One entry that is not a text fails the list, though earlier lines are already in `out`. An empty
// array is accepted here; the check of downloaded files refuses it afterwards.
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

/// The numbers of the placeholders %1, %2, ... a text holds.
std::set<long long> Placeholders(std::string_view text) {
    std::set<long long> found;
    // Digits are read to the end, so "%12" is placeholder 12 and not 1. A percent sign without
    // digits, as in "100%" or "%n", is no placeholder.
    for (size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
        long long number = 0;
        size_t digits = 0;
        for (size_t i = at + 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
            // The value stops growing once it reaches a million, so a long run of digits cannot
            // overflow. The remaining digits are still consumed.
            if (number < 1000000) number = number * 10 + (text[i] - '0');
            ++digits;
        }
        if (digits > 0) found.insert(number);
    }
    return found;
}

/// A text must hold exactly the placeholders its callers fill: a missing one loses a value,
/// an extra one is shown as "%2".
bool PlaceholdersFit(std::string_view text, int args, std::string& why) {
    // With `args` 2, "%2 of %1" fits, since order and repeats do not matter. "%1" alone lacks %2,
    // and "%1 %2 %3" fails on %3. With `args` 0 any numbered placeholder is refused, "%0"
    // included.
    const std::set<long long> found = Placeholders(text);
    for (int i = 1; i <= args; ++i)
        if (!found.count(i)) {
            why = "lacks the placeholder %" + std::to_string(i);
            return false;
        }
    for (long long i : found)
        if (i < 1 || i > args) {
            why = "holds %" + std::to_string(i) + ", which is never filled";
            return false;
        }
    return true;
}

// Picks the variant alternative that belongs to the kind. The `std::get` calls in both parsers
// rely on this, as they would throw on any other alternative.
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

// `schema` must not be null, as it is used as soon as the JSON proves to be an object. The result
// shares ownership of it. Only text that is not a JSON object gives null; a faulty field costs
// that field alone.
std::shared_ptr<const Translation> Translation::Parse(
    std::shared_ptr<const TranslationSchema> schema, std::string_view json, std::string_view source,
    std::vector<std::string>& problems) {
    // The last argument turns exceptions off, so malformed JSON comes back as a discarded value.
    auto doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(std::string(source) + ": not a JSON object");
        return nullptr;
    }
    auto t = std::make_shared<Translation>();
    t->schema_ = std::move(schema);
    // Fills in every schema field first, so a field that is absent or refused below is still
    // found, with an empty value.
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
                // A null text counts as given and reads as empty, whereas the check of downloaded
                // files refuses it.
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
        // Reached only by values that fitted, so `WasGiven` is false for a refused field although
        // `Find` returns its empty value.
        t->given_[key] = true;
    }
    return t;
}

std::shared_ptr<const Translation> Translation::WithValues(
    const Translation& base, const std::map<std::string, Value, std::less<>>& values) {
    auto t = std::make_shared<Translation>(base);
    for (const auto& [name, value] : values) {
        auto it = t->values_.find(name);
        // A value of another alternative is skipped, because storing it would make the typed read
        // for that field return null.
        if (it == t->values_.end() || it->second.index() != value.index()) continue;
        it->second = value;
        t->given_[name] = true;
    }
    return t;
}

const Translation::Value* Translation::Find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

// Null can mean either an unknown name or a field of another kind; an empty text gives a valid
// pointer. `Plural` and `List` work the same way.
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

namespace grusk {

// Judges a file without building a translation. The size is tested before parsing, so an oversized
// file costs no parse. `readable` turns true once the bytes prove to be a JSON object, and from
// then on faults concern single fields: a refused one does not stop the others from being kept.
DownloadedTranslationCheck CheckDownloadedTranslation(std::string_view bytes,
                                                      const TranslationSchema& schema) {
    DownloadedTranslationCheck check;
    if (bytes.size() > kMaxDownloadedTranslationBytes) {
        check.error = "larger than " + std::to_string(kMaxDownloadedTranslationBytes) + " bytes";
        return check;
    }
    auto doc = Json::parse(bytes, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        check.error = "not a JSON object";
        return check;
    }
    check.readable = true;
    for (auto& [key, value] : doc.items()) {
        const auto* field = schema.Find(key);
        if (!field) {
            check.unknown.push_back(key);
            continue;
        }
        std::string why;
        Translation::Value parsed = EmptyOf(field->kind);
        bool ok = false;
        switch (field->kind) {
            case FieldKind::Text:
                // A null is a text the translators have not written: the shipped one stays.
                if (!value.is_string()) {
                    why = "a text field must be a text";
                    break;
                }
                parsed = value.get<std::string>();
                ok = PlaceholdersFit(std::get<std::string>(parsed), field->args, why);
                break;
            case FieldKind::Plural:
                ok = ReadPlurals(value, std::get<Plurals>(parsed), why);
                // Every rule falls back to the general form; without it most numbers show
                // nothing.
                if (ok && std::get<Plurals>(parsed).other.empty()) {
                    ok = false;
                    why = "a plural record needs its general form \"other\"";
                }
                break;
            case FieldKind::List:
            case FieldKind::Array:
                ok = ReadList(value, std::get<std::vector<std::string>>(parsed), why);
                // Screens draw lines from a list; an empty one would leave them nothing.
                if (ok && std::get<std::vector<std::string>>(parsed).empty()) {
                    ok = false;
                    why = "an empty list";
                }
                break;
        }
        if (!ok) {
            check.refused.push_back(key + ": " + why);
            continue;
        }
        check.kept.insert_or_assign(key, std::move(parsed));
    }
    return check;
}

// Gives one line for the whole file: the error if it was unreadable, an empty text if nothing was
// refused or unknown, else the counts with the first example of each. With 10 kept and 2 refused
// it says "kept 10 field(s); 2 kept out" and names the first refused field.
std::string DescribeDownloadedTranslationCheck(const DownloadedTranslationCheck& check,
                                               std::string_view source) {
    const std::string from(source);
    if (!check.readable) return from + " is not used: " + check.error;
    if (check.refused.empty() && check.unknown.empty()) return {};
    std::string line = from + ": kept " + std::to_string(check.kept.size()) + " field(s)";
    if (!check.refused.empty()) {
        line += "; " + std::to_string(check.refused.size()) +
                " kept out, the shipped text stays (first: " + check.refused.front() + ")";
    }
    if (!check.unknown.empty())
        line +=
            "; " + std::to_string(check.unknown.size()) +
            " field(s) this version does not know (first: " + check.unknown.front().substr(0, 64) +
            ")";
    return line;
}

}  // namespace grusk
