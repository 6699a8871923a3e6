// A web form: named text fields and file parts, in the order they were added. The HTTP
// client sends a form of text fields only url-encoded (UTF-8) and a form with a file part
// as multipart form data.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class HttpForm final {
  public:
    struct Part {
        std::string name;
        std::string value;                    // the text, or a file's bytes
        std::optional<std::string> filename;  // set for a file part
        std::string contentType;              // file parts only
    };

    HttpForm& Add(std::string name, std::string value);
    /// An integer field, sent as its decimal text.
    HttpForm& Add(std::string name, std::int64_t value);
    HttpForm& Add(std::string name, int value) { return Add(std::move(name), std::int64_t{value}); }
    HttpForm& Add(std::string name, const char* value) {
        return Add(std::move(name), std::string(value));
    }
    HttpForm& AddFile(std::string name, std::string filename, std::string bytes,
                      std::string contentType = "application/octet-stream");

    const std::vector<Part>& parts() const { return parts_; }
    bool hasFiles() const;
    /// The value of the first field named `name`; none when there is no such field.
    std::optional<std::string> Value(std::string_view name) const;
    /// "name=value&..." with every name and value percent-escaped (text fields only).
    std::string UrlEncoded() const;

  private:
    std::vector<Part> parts_;
};

}  // namespace eng
