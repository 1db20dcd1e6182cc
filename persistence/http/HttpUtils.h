#pragma once
// GET and form POST as frame-stepped routines on libcurl's multi interface: each
// frame the routine lets curl move the transfer on without blocking, and when it
// has finished it calls the callback with the outcome and then writes one log
// line, "request result :" and the body, or "error is :" and the error.
//
// Failures are outcomes, never exceptions: no connection, a timeout or an HTTP
// status of 400 or more give an error text (for a status, its status line, such as
// "HTTP/1.1 404 Not Found"). Only http and https URLs are followed, redirects
// included; certificates and host names are checked; a connection attempt gives up
// after 10 s and a whole request after 60 s, so nothing waits for ever. A routine
// stopped early (its owner destroyed) drops its transfer and calls nothing.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Routine.h"

class HttpUtils {
public:
    HttpUtils() = default;

    // A finished request as the callback and the log see it.
    struct FinishedRequest {
        std::optional<std::string> error;  // none when the request succeeded
        std::string text;                  // the response body (also of an error status)
        long responseCode = 0;             // 0 when no response came
    };
    using Callback = std::function<void(const FinishedRequest&)>;
    // HTML form fields in their order; sent as application/x-www-form-urlencoded.
    using Form = std::vector<std::pair<std::string, std::string>>;

    static constexpr long kConnectTimeoutMs = 10'000;
    static constexpr long kRequestTimeoutMs = 60'000;
    static constexpr size_t kMaxResponseBytes = 64u << 20;

    // name=value pairs joined by "&", each part form-encoded (space as "+").
    static std::string EncodeForm(const Form& postData);

private:
    friend struct HttpUtilsTestAccess;

    // callback must be given (std::invalid_argument at the call otherwise).
    static eng::Routine Post(std::string url, Form postData, Callback callback);
    static eng::Routine Get(std::string url, Callback callback);

    static eng::Routine Run(std::string url, std::optional<std::string> formBody, Callback callback);
};
