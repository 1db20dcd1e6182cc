/*
 * Runs an HTTP request as a routine that advances a little each frame. Post and Get check the
 * callback and pass on to Run, which keeps one Transfer alive across frames. While Step lets curl
 * work, curl calls OnBody and OnHeader, which fill the buffers of that Transfer. Once Step returns
 * true, Outcome condenses the collected state into the FinishedRequest that goes to the callback
 * and then to the log.
 */
#include "persistence/http/HttpUtils.h"

#include <memory>
#include <stdexcept>

#include <curl/curl.h>

#include "engine/Log.h"

namespace {

// The static is initialised once, even when threads race here. A failed result is kept, so later
// calls throw again without a retry.
void InitCurlOnce() {
    static const CURLcode init = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (init != CURLE_OK) throw std::runtime_error(std::string("HttpUtils: curl_global_init: ") + curl_easy_strerror(init));
}

// One transfer: an easy handle in its own multi handle, stepped without blocking.
class Transfer {
public:
    Transfer(const std::string& url, const std::optional<std::string>& formBody) {
        InitCurlOnce();
        easy_ = curl_easy_init();
        multi_ = curl_multi_init();
        if (!easy_ || !multi_) throw std::runtime_error("HttpUtils: curl could not make a transfer");
        // curl may fail without writing a message, and Outcome tests the first character to tell.
        errorText_[0] = '\0';
        curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
        // Redirect targets have a list of their own, so both options are needed: curl's default
        // for redirects also admits ftp.
        curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, HttpUtils::kConnectTimeoutMs);
        curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, HttpUtils::kRequestTimeoutMs);
        // Keeps curl from using signals for timeouts, which does not mix with threads.
        curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
        curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
        curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::OnHeader);
        curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);
        if (formBody) {
            curl_easy_setopt(easy_, CURLOPT_POST, 1L);
            // The size must be set before the copy below: curl then copies exactly that many bytes
            // instead of stopping at the first zero byte.
            curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(formBody->size()));
            curl_easy_setopt(easy_, CURLOPT_COPYPOSTFIELDS, formBody->c_str());
        }
        if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) throw std::runtime_error("HttpUtils: curl could not start a transfer");
        added_ = true;
    }
    // The easy handle has to leave the multi handle before either is freed. This also runs when
    // the routine is destroyed between frames, which drops a transfer still under way.
    ~Transfer() {
        if (added_) curl_multi_remove_handle(multi_, easy_);
        if (easy_) curl_easy_cleanup(easy_);
        if (multi_) curl_multi_cleanup(multi_);
    }
    // curl holds raw pointers to this object and to errorText_, so a copy would share the handles
    // and the callbacks would still reach the first object.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // True once the transfer has finished, well or not.
    bool Step() {
        int running = 0;
        const CURLMcode m = curl_multi_perform(multi_, &running);
        // This is a failure of the multi handle itself. Errors of the transfer, such as a refused
        // connection, arrive in the finished message read below.
        if (m != CURLM_OK) {
            failure_ = std::string("curl: ") + curl_multi_strerror(m);
            return true;
        }
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left))
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy_) {
                result_ = msg->data.result;
                done_ = true;
            }
        return done_;
    }

    // The order of the tests picks the error text. An oversized body also makes result_ a write
    // error, so tooLarge_ is tested first to give the real reason. The body is copied whatever the
    // outcome, so a failed request may carry a partial text.
    HttpUtils::FinishedRequest Outcome() const {
        HttpUtils::FinishedRequest out;
        out.text = body_;
        curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &out.responseCode);
        if (failure_) {
            out.error = *failure_;
        } else if (tooLarge_) {
            out.error = "response larger than " + std::to_string(HttpUtils::kMaxResponseBytes) + " bytes";
        } else if (result_ != CURLE_OK) {
            // The buffer holds the more specific message when curl wrote one; the general text for
            // the code is the fallback.
            out.error = errorText_[0] ? std::string(errorText_) : std::string(curl_easy_strerror(result_));
        } else if (out.responseCode >= 400) {
            // curl counts a 404 as a completed transfer with CURLE_OK, so the status needs its own
            // test.
            out.error = statusLine_.empty() ? "HTTP status " + std::to_string(out.responseCode) : statusLine_;
        }
        return out;
    }

private:
    // curl hands over the body in pieces, so the limit is checked against the running total. A
    // body of exactly 67108864 bytes still passes; one byte more is refused and that piece is not
    // stored.
    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (t->body_.size() + n > HttpUtils::kMaxResponseBytes) {
            t->tooLarge_ = true;
            return 0;  // curl ends the transfer with a write error
        }
        t->body_.append(data, n);
        return n;
    }
    // curl calls this once for each header line. The data has no terminating zero, hence the
    // explicit length.
    static size_t OnHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        std::string line(data, n);
        // The last response's status line counts (after redirects and 100 Continue).
        if (line.rfind("HTTP/", 0) == 0) {
            while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
            t->statusLine_ = line;
        }
        return n;
    }

    CURL* easy_ = nullptr;
    CURLM* multi_ = nullptr;
    bool added_ = false;
    bool done_ = false;
    bool tooLarge_ = false;
    CURLcode result_ = CURLE_OK;
    std::optional<std::string> failure_;
    std::string body_;
    std::string statusLine_;
    char errorText_[CURL_ERROR_SIZE];
};

bool Unreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '*' || c == '-' || c == '.' || c == '_';
}

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9". The unsigned type keeps the index
// in range: C3 >> 4 is 12, "C", and C3 & 15 is 3. A literal "+" becomes "%2B" and stays distinct
// from a space.
void AppendEncoded(std::string& out, const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if (Unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

}  // namespace

// The fields a = "1 2" and b = "x&y" give "a=1+2&b=x%26y". Testing out for emptiness is enough to
// place the separator, since even a pair of empty strings adds "=".
std::string HttpUtils::EncodeForm(const Form& postData) {
    std::string out;
    for (const auto& [name, value] : postData) {
        if (!out.empty()) out += '&';
        AppendEncoded(out, name);
        out += '=';
        AppendEncoded(out, value);
    }
    return out;
}

// A plain function, not a coroutine, so the exception leaves at the call rather than when the
// routine is first stepped. An empty form still gives a body, of length zero, and so a POST.
eng::Routine HttpUtils::Post(std::string url, Form postData, Callback callback) {
    if (!callback) throw std::invalid_argument("HttpUtils: a request needs a callback");
    return Run(std::move(url), EncodeForm(postData), std::move(callback));
}

eng::Routine HttpUtils::Get(std::string url, Callback callback) {
    if (!callback) throw std::invalid_argument("HttpUtils: a request needs a callback");
    return Run(std::move(url), std::nullopt, std::move(callback));
}

// The parameters are taken by value because they live in the coroutine's frame; references could
// dangle after the first yield.
eng::Routine HttpUtils::Run(std::string url, std::optional<std::string> formBody, Callback callback) {
    Transfer transfer(url, formBody);
    while (!transfer.Step()) co_yield eng::NextFrame{};
    const FinishedRequest done = transfer.Outcome();
    callback(done);
    if (done.error) eng::Log::info("HttpUtils", "error is :" + *done.error);
    else eng::Log::info("HttpUtils", "request result :" + done.text);
}
