#pragma once
// Stored passwords as salted PBKDF2-HMAC-SHA256 hashes, never as clear text:
//   "pbkdf2-sha256$<iterations>$<salt, hex>$<hash, hex>"
// Make a setting's value with Make; Verify compares in constant time.
#include <string>
#include <string_view>

namespace Qv::Security {

class PasswordHash {
public:
    static constexpr int kDefaultIterations = 210000;

    // A fresh random salt each call; std::runtime_error when the system has no randomness.
    static std::string Make(std::string_view password, int iterations = kDefaultIterations);
    // False for a wrong password and for a value that is not such a hash.
    static bool Verify(std::string_view stored, std::string_view password);
    static bool WellFormed(std::string_view stored);
};

}  // namespace Qv::Security
