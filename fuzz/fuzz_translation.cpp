// A translation file read against the game's schema (files come with the game, and updates
// are downloaded): null exactly when the text is no JSON object; otherwise every field of
// the schema is present with its own kind, and each key of the file is either taken, told
// as a problem, or kept aside as unknown.
#include <cstdint>
#include <nlohmann/json.hpp>

#include "FuzzCheck.h"
#include "engine/core/FileSystem.h"
#include "shell/i18n/Translation.h"

using grusk::FieldKind;
using grusk::Translation;
using grusk::TranslationSchema;

namespace {
std::shared_ptr<const TranslationSchema> Schema() {
    static std::shared_ptr<const TranslationSchema> schema = [] {
        auto text = eng::FileSystem::ReadText(GRUSK_RESOURCE_DIR "/Languages/schema.json");
        FUZZ_CHECK(text);
        std::string error;
        auto s = TranslationSchema::Parse(*text, error);
        FUZZ_CHECK(s);
        return s;
    }();
    return schema;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text = fuzz::Bytes(data, size);
    std::vector<std::string> problems;
    auto t = Translation::Parse(Schema(), text, "fuzz", problems);
    auto doc = nlohmann::json::parse(text, nullptr, false);
    const bool isObject = !doc.is_discarded() && doc.is_object();
    FUZZ_CHECK((t != nullptr) == isObject);
    if (!t) {
        FUZZ_CHECK(problems.size() == 1);
        return 0;
    }
    for (const TranslationSchema::Field* field : Schema()->Fields()) {
        FUZZ_CHECK(t->Find(field->name) != nullptr);
        switch (field->kind) {
            case FieldKind::Text:
                FUZZ_CHECK(t->Text(field->name));
                break;
            case FieldKind::Plural:
                FUZZ_CHECK(t->Plural(field->name));
                break;
            case FieldKind::List:
            case FieldKind::Array:
                FUZZ_CHECK(t->List(field->name));
                break;
        }
        if (t->WasGiven(field->name)) FUZZ_CHECK(doc.contains(field->name));
    }
    size_t given = 0;
    for (auto& [key, value] : doc.items()) {
        (void)value;
        if (t->WasGiven(key)) ++given;
    }
    for (const std::string& key : t->unknownKeys()) FUZZ_CHECK(!Schema()->Find(key));
    FUZZ_CHECK(given + problems.size() + t->unknownKeys().size() == doc.size());
    FUZZ_CHECK(t->Find("fuzz: no such field") == nullptr);
    return 0;
}
