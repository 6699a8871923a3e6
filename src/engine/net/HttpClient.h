// The engine's HTTP(S) client, on libcurl's multi interface: GET, POST of url-encoded and
// multipart forms, replies kept in memory. Nothing blocks: requests are started at once and
// advanced by Poll(), which a world system calls once per frame (RegisterHttpSystem).
// Callbacks run only inside Poll(), on the main thread, never inside the call that started
// the request, each exactly once unless the request is cancelled first.
//
// TLS peer and host verification is always on. Each request has a connect and a total time
// limit and a cap on the reply's size. Redirects are followed (at most 5), never from https
// to plain http, unless the request says to follow none. A request may ask for a connection
// of its own: libcurl re-sends a request that a reused connection dropped without a reply,
// which a request that must never arrive twice cannot allow. Destroying the client drops every
// request in flight without calling back.
//
// A callback must not hold a raw pointer to something that may die before the reply comes:
// capture a handle (ObjectRef, Ref<T>) or cancel the request when its owner goes away. A
// routine waits for a reply through shared state: the callback stores the response in a
// std::shared_ptr<std::optional<HttpResponse>> that a WaitUntil condition also holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpForm.h"

namespace eng {

struct HttpResponse {
    /// Transport failure text (no connection, TLS failure, timeout, reply too large, ...);
    /// empty when a complete HTTP response arrived.
    std::string error;
    /// The HTTP status, 0 when no response arrived.
    long status = 0;
    /// The reply's body bytes (already decoded from any content encoding).
    std::string body;
    /// The final response's headers in arrival order, names in lower case.
    std::vector<std::pair<std::string, std::string>> headers;

    bool connected() const { return error.empty(); }
    /// A complete response with a 2xx status.
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    /// The first header of this name (any case); empty when absent.
    std::string_view Header(std::string_view name) const;
};

struct HttpOptions {
    long connectTimeoutSeconds = 15;
    long timeoutSeconds = 60;
    std::size_t maxBodyBytes = 32u << 20;
    /// A PEM file of the certificate authorities to trust instead of the system's store
    /// (a test's throwaway authority); empty for the system's store. Verification stays on.
    std::string caFile;
    /// Extra request headers, "Name: value".
    std::vector<std::string> headers;
    /// Follow redirects (at most 5); false: a redirect is the answer.
    bool followRedirects = true;
    /// A new connection, closed after the reply, so the transport never re-sends it.
    bool freshConnection = false;
};

class HttpClient final {
  public:
    using Callback = std::function<void(const HttpResponse&)>;
    using RequestId = std::uint64_t;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// GET `url`; the body (an image, a JSON file) arrives in memory.
    RequestId Get(std::string url, Callback done, HttpOptions options = {});
    /// POST `form`: url-encoded when it holds text fields only, multipart when it holds a
    /// file part.
    RequestId Post(std::string url, const HttpForm& form, Callback done, HttpOptions options = {});
    /// POST `form` as multipart form data even when it holds no file part.
    RequestId PostMultipart(std::string url, const HttpForm& form, Callback done,
                            HttpOptions options = {});

    /// Drops the request; its callback is never called. Unknown ids are ignored.
    void Cancel(RequestId id);
    void CancelAll();

    /// Advances every transfer without waiting and calls the callbacks of those that ended.
    void Poll();
    /// Requests whose callback has not been called yet.
    std::size_t pending() const;

    void SetUserAgent(std::string userAgent) { userAgent_ = std::move(userAgent); }

  private:
    struct Request;
    enum class Body { None, UrlEncoded, Multipart };

    RequestId Start(std::string url, const HttpForm* form, Body body, Callback done,
                    HttpOptions options);
    void Finish(std::unique_ptr<Request> request);

    void* multi_ = nullptr;    // CURLM
    bool multiTried_ = false;  // the library is opened once, by the first request
    RequestId nextId_ = 1;
    std::string userAgent_ = "GruskVigrun";
    std::map<RequestId, std::unique_ptr<Request>> active_;
    std::deque<std::unique_ptr<Request>> ready_;
    std::vector<std::unique_ptr<Request>> delivering_;
};

}  // namespace eng
