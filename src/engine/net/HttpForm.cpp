/*
 * Collects form parts in a vector and turns the text ones into a url-encoded string. The presence
 * of a filename, even an empty one, is what marks a file part for both hasFiles and UrlEncoded.
 */
#include "engine/net/HttpForm.h"

#include <algorithm>

#include "engine/net/Url.h"

namespace eng {

HttpForm& HttpForm::Add(std::string name, std::string value) {
    parts_.push_back({std::move(name), std::move(value), std::nullopt, {}});
    return *this;
}

HttpForm& HttpForm::Add(std::string name, std::int64_t value) {
    return Add(std::move(name), std::to_string(value));
}

HttpForm& HttpForm::AddFile(std::string name, std::string filename, std::string bytes,
                            std::string contentType) {
    parts_.push_back(
        {std::move(name), std::move(bytes), std::move(filename), std::move(contentType)});
    return *this;
}

bool HttpForm::hasFiles() const {
    return std::any_of(parts_.begin(), parts_.end(),
                       [](const Part& p) { return p.filename.has_value(); });
}

std::optional<std::string> HttpForm::Value(std::string_view name) const {
    for (const Part& p : parts_)
        if (p.name == name) return p.value;
    return std::nullopt;
}

std::string HttpForm::UrlEncoded() const {
    std::string out;
    for (const Part& p : parts_) {
        if (p.filename) continue;
        // Each field adds at least its '=', so out is empty only before the first one. Fields a=1
        // and b=2 give "a=1&b=2", and a skipped file part leaves no stray '&'.
        if (!out.empty()) out += '&';
        out += UrlEscape(p.name);
        out += '=';
        out += UrlEscape(p.value);
    }
    return out;
}

}  // namespace eng
