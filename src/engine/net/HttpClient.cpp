/*
 * Runs HTTP transfers on one libcurl multi handle and hands the results to callbacks. Start builds
 * a Request and puts it in active_; Poll advances the transfers, and Finish moves those that ended
 * to ready_. Poll then shifts ready_ into delivering_ and runs the callbacks, so a request that
 * fails in Start is reported the same way as one that fails on the network. Nothing here is
 * locked, so calls must not overlap between threads.
 */
#include "engine/net/HttpClient.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/CurlLibrary.h"

namespace eng {
namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Also drops the CR LF that ends a header line.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

CURLM* Multi(void* m) {
    return static_cast<CURLM*>(m);
}

// Only called once a request holds a handle of the library, so it is open by then.
const CurlLibrary* Curl() {
    return CurlLibrary::Get();
}

}  // namespace

// OnHeader stored the names in lower case, so only the wanted name is converted. The returned view
// points into this response and must not outlive it.
std::string_view HttpResponse::Header(std::string_view name) const {
    const std::string wanted = Lower(name);
    for (const auto& [key, value] : headers)
        if (key == wanted) return value;
    return {};
}

// Owns all that one transfer needs. It stays at one heap address while its unique_ptr moves
// between containers, because libcurl holds raw pointers to it, errorText and postBody.
struct HttpClient::Request {
    RequestId id = 0;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string postBody;
    std::size_t maxBody = 0;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
    HttpResponse response;
    Callback done;

    ~Request() {
        // The easy handle goes first, as it still refers to the form and the header list.
        if (easy) Curl()->easy_cleanup(easy);
        if (mime) Curl()->mime_free(mime);
        if (headers) Curl()->slist_free_all(headers);
    }

    // Checks the cap before appending: with maxBody 100, 90 bytes held and 20 arriving, 110 is too
    // many, so the 20 are dropped and the transfer stops.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<Request*>(self);
        const size_t n = size * count;
        if (r->response.body.size() + n > r->maxBody) {
            r->tooLarge = true;
            return 0;  // makes libcurl stop with a write error
        }
        r->response.body.append(data, n);
        return n;
    }

    // Gets one header line per call. "Content-Type: text/html" is stored as "content-type" and
    // "text/html"; the blank line that ends the headers has no colon and is skipped. Returning
    // anything but n would make libcurl abort.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* r = static_cast<Request*>(self);
        const size_t n = size * count;
        std::string_view line(data, n);
        if (line.starts_with("HTTP/")) {
            r->response.headers.clear();  // a redirect or an interim reply came before
        } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
            r->response.headers.emplace_back(Lower(Trim(line.substr(0, colon))),
                                             std::string(Trim(line.substr(colon + 1))));
        }
        return n;
    }
};

// libcurl is opened by the first request, not here: a start that never goes online never
// loads it or the TLS and directory libraries it brings.
HttpClient::HttpClient() = default;

HttpClient::~HttpClient() {
    // Attached easy handles must leave the multi handle before either is cleaned up, hence the
    // order of these steps. Without a multi handle active_ is empty, so the library is not needed.
    for (auto& [id, request] : active_) Curl()->multi_remove_handle(Multi(multi_), request->easy);
    active_.clear();
    ready_.clear();
    delivering_.clear();
    if (multi_) Curl()->multi_cleanup(Multi(multi_));
}

HttpClient::RequestId HttpClient::Get(std::string url, Callback done, HttpOptions options) {
    return Start(std::move(url), nullptr, Body::None, std::move(done), std::move(options));
}

HttpClient::RequestId HttpClient::Post(std::string url, const HttpForm& form, Callback done,
                                       HttpOptions options) {
    return Start(std::move(url), &form, form.hasFiles() ? Body::Multipart : Body::UrlEncoded,
                 std::move(done), std::move(options));
}

HttpClient::RequestId HttpClient::PostMultipart(std::string url, const HttpForm& form,
                                                Callback done, HttpOptions options) {
    return Start(std::move(url), &form, Body::Multipart, std::move(done), std::move(options));
}

// Returns an id even when the request cannot start. The form is read only during this call.
HttpClient::RequestId HttpClient::Start(std::string url, const HttpForm* form, Body body,
                                        Callback done, HttpOptions options) {
    auto r = std::make_unique<Request>();
    r->id = nextId_++;
    r->done = std::move(done);
    r->maxBody = options.maxBodyBytes;
    const RequestId id = r->id;

    // Queues the failure for a later Poll, so the callback does not run inside Start. The id was
    // copied beforehand because r is empty after the move.
    auto failEarly = [&](std::string why) {
        r->response.error = std::move(why);
        ready_.push_back(std::move(r));
        return id;
    };
    if (!multi_ && !multiTried_) {
        multiTried_ = true;
        if (const CurlLibrary* curl = CurlLibrary::Get()) {
            multi_ = curl->multi_init();
            if (!multi_)
                Log::Error("HTTP client: libcurl could not start; every request will fail");
        }
    }
    if (!multi_) return failEarly("HTTP client unavailable");
    r->easy = Curl()->easy_init();
    if (!r->easy) return failEarly("cannot make a request");

    CURL* e = r->easy;
    const bool secure = Lower(url.substr(0, 8)) == "https://";
    Curl()->easy_setopt(e, CURLOPT_URL, url.c_str());
    Curl()->easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    Curl()->easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    Curl()->easy_setopt(e, CURLOPT_FOLLOWLOCATION, options.followRedirects ? 1L : 0L);
    Curl()->easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
    if (options.freshConnection) {
        Curl()->easy_setopt(e, CURLOPT_FRESH_CONNECT, 1L);
        Curl()->easy_setopt(e, CURLOPT_FORBID_REUSE, 1L);
    }
    Curl()->easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    Curl()->easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options.caFile.empty()) Curl()->easy_setopt(e, CURLOPT_CAINFO, options.caFile.c_str());
    // Keeps libcurl from using signals, which act on the whole process, for its timeouts.
    Curl()->easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    Curl()->easy_setopt(e, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    Curl()->easy_setopt(e, CURLOPT_TIMEOUT, options.timeoutSeconds);
    // Refuses a reply whose announced length is over the cap; OnBody catches those that announce
    // none or grow when decoded.
    Curl()->easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                        static_cast<curl_off_t>(options.maxBodyBytes));
    Curl()->easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    Curl()->easy_setopt(e, CURLOPT_USERAGENT, userAgent_.c_str());
    Curl()->easy_setopt(e, CURLOPT_ERRORBUFFER, r->errorText);
    Curl()->easy_setopt(e, CURLOPT_WRITEFUNCTION, &Request::OnBody);
    Curl()->easy_setopt(e, CURLOPT_WRITEDATA, r.get());
    Curl()->easy_setopt(e, CURLOPT_HEADERFUNCTION, &Request::OnHeader);
    Curl()->easy_setopt(e, CURLOPT_HEADERDATA, r.get());
    // Lets Poll find the Request that belongs to a finished easy handle.
    Curl()->easy_setopt(e, CURLOPT_PRIVATE, r.get());

    // No "Expect: 100-continue" round trip before larger uploads.
    r->headers = Curl()->slist_append(r->headers, "Expect:");
    for (const std::string& h : options.headers)
        r->headers = Curl()->slist_append(r->headers, h.c_str());
    Curl()->easy_setopt(e, CURLOPT_HTTPHEADER, r->headers);

    if (body == Body::UrlEncoded) {
        // libcurl does not copy POSTFIELDS, so the text has to live in the Request until the
        // transfer ends.
        r->postBody = form->UrlEncoded();
        Curl()->easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                            static_cast<curl_off_t>(r->postBody.size()));
        Curl()->easy_setopt(e, CURLOPT_POSTFIELDS, r->postBody.c_str());
    } else if (body == Body::Multipart) {
        r->mime = Curl()->mime_init(e);
        for (const HttpForm::Part& p : form->parts()) {
            curl_mimepart* part = Curl()->mime_addpart(r->mime);
            Curl()->mime_name(part, p.name.c_str());
            // The explicit size keeps file bytes that contain NULs whole. libcurl makes its own
            // copy of them.
            Curl()->mime_data(part, p.value.data(), p.value.size());
            if (p.filename) {
                Curl()->mime_filename(part, p.filename->c_str());
                Curl()->mime_type(part, p.contentType.c_str());
            }
        }
        Curl()->easy_setopt(e, CURLOPT_MIMEPOST, r->mime);
    }

    if (Curl()->multi_add_handle(Multi(multi_), e) != CURLM_OK)
        return failEarly("cannot start a request");
    active_.emplace(id, std::move(r));
    return id;
}

// Expects a request already taken out of active_, with any error text set.
void HttpClient::Finish(std::unique_ptr<Request> r) {
    Curl()->multi_remove_handle(Multi(multi_), r->easy);
    long status = 0;
    Curl()->easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &status);
    r->response.status = status;
    ready_.push_back(std::move(r));
}

// A request can be in any of three places. In delivering_ only its callback is cleared, because
// Poll may be looping over that vector: if the callback of request 1 cancels request 2, Poll finds
// 2 without a callback and skips it.
void HttpClient::Cancel(RequestId id) {
    if (auto it = active_.find(id); it != active_.end()) {
        Curl()->multi_remove_handle(Multi(multi_), it->second->easy);
        active_.erase(it);
        return;
    }
    auto sameId = [id](const std::unique_ptr<Request>& r) { return r && r->id == id; };
    ready_.erase(std::remove_if(ready_.begin(), ready_.end(), sameId), ready_.end());
    for (auto& r : delivering_)
        if (sameId(r)) r->done = nullptr;
}

void HttpClient::CancelAll() {
    for (auto& [id, request] : active_) Curl()->multi_remove_handle(Multi(multi_), request->easy);
    active_.clear();
    ready_.clear();
    for (auto& r : delivering_) r->done = nullptr;
}

void HttpClient::Poll() {
    if (multi_ && !active_.empty()) {
        int running = 0;
        Curl()->multi_perform(Multi(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = Curl()->multi_info_read(Multi(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Request* raw = nullptr;
            Curl()->easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            auto it = raw ? active_.find(raw->id) : active_.end();
            if (it == active_.end()) continue;
            std::unique_ptr<Request> r = std::move(it->second);
            active_.erase(it);
            // The message belongs to libcurl and is invalid once Finish removes the handle, so the
            // code is copied first.
            const CURLcode code = msg->data.result;
            // Tested before the code, since libcurl reports OnBody's stop merely as a write error.
            if (r->tooLarge) {
                r->response.error = "reply larger than " + std::to_string(r->maxBody) + " bytes";
            } else if (code != CURLE_OK) {
                r->response.error = r->errorText[0] ? r->errorText : Curl()->easy_strerror(code);
            }
            Finish(std::move(r));
        }
    }

    // Callbacks may start or cancel requests; only those that ended before this point are
    // delivered now, so a callback that starts a failing request cannot keep Poll busy.
    if (ready_.empty() || !delivering_.empty()) return;
    // While this batch is not empty, a Poll made from a callback returns at the check above, so
    // the vector keeps its size during the loop.
    delivering_.assign(std::make_move_iterator(ready_.begin()),
                       std::make_move_iterator(ready_.end()));
    ready_.clear();
    for (size_t i = 0; i < delivering_.size(); ++i) {
        // Moved out before the call, so a callback that cancels its own request clears an emptied
        // member and not the function that is running.
        Callback done = std::move(delivering_[i]->done);
        if (!done) continue;
        const HttpResponse& response = delivering_[i]->response;
        World::SafeCall("HTTP callback", [&] { done(response); });
    }
    delivering_.clear();
}

std::size_t HttpClient::pending() const {
    return active_.size() + ready_.size();
}

}  // namespace eng
