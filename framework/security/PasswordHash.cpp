/*
 * Turns a password into a self-describing text record and checks passwords against such records.
 * Make draws a salt, derives the hash and joins scheme, iteration count, salt and hash with '$'.
 * Verify goes the other way: Parse splits and validates the record, Derive runs again with the
 * record's own salt and count, and the two hashes are compared. No state is kept between calls.
 */
#include "framework/security/PasswordHash.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace Qv::Security {
namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr size_t kSaltBytes = 16;
constexpr size_t kHashBytes = 32;

std::string Hex(const std::vector<unsigned char>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char b : bytes) {
        // High nibble first, the order Unhex reads back: 0x3f gives "3f".
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::optional<std::vector<unsigned char>> Unhex(std::string_view s) {
    if (s.size() % 2) return std::nullopt;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    std::vector<unsigned char> out;
    for (size_t i = 0; i < s.size(); i += 2) {
        int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out.push_back(static_cast<unsigned char>(hi * 16 + lo));
    }
    return out;
}

struct Parsed {
    int iterations;
    std::vector<unsigned char> salt;
    std::vector<unsigned char> hash;
};

std::optional<Parsed> Parse(std::string_view stored) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t d = stored.find('$', start);
        // Empty fields are kept, so "a$$b" gives three parts and a missing value cannot shift the
        // later ones.
        parts.push_back(stored.substr(start, d == std::string_view::npos ? std::string_view::npos : d - start));
        if (d == std::string_view::npos) break;
        start = d + 1;
    }
    // At most nine digits are let through, so the largest count, 999999999, fits a 32-bit int and
    // the sum below cannot overflow.
    if (parts.size() != 4 || parts[0] != kScheme || parts[1].empty() || parts[1].size() > 9) return std::nullopt;
    int iterations = 0;
    for (char c : parts[1]) {
        if (c < '0' || c > '9') return std::nullopt;
        iterations = iterations * 10 + (c - '0');
    }
    auto salt = Unhex(parts[2]);
    auto hash = Unhex(parts[3]);
    // The hash size is settled here because Verify compares kHashBytes bytes without looking at
    // the vector's length.
    if (iterations < 1 || !salt || salt->empty() || !hash || hash->size() != kHashBytes) return std::nullopt;
    return Parsed{iterations, std::move(*salt), std::move(*hash)};
}

std::vector<unsigned char> Derive(std::string_view password, const std::vector<unsigned char>& salt, int iterations) {
    std::vector<unsigned char> out(kHashBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), static_cast<int>(out.size()), out.data()) != 1)
        throw std::runtime_error("password hash: PBKDF2 failed");
    return out;
}

}  // namespace

std::string PasswordHash::Make(std::string_view password, int iterations) {
    if (iterations < 1) throw std::invalid_argument("password hash: iterations must be at least 1");
    std::vector<unsigned char> salt(kSaltBytes);
    if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1)
        throw std::runtime_error("password hash: no random salt");
    // The count is part of the record, so existing records still verify after the default changes.
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + Hex(salt) + "$" +
           Hex(Derive(password, salt, iterations));
}

bool PasswordHash::Verify(std::string_view stored, std::string_view password) {
    auto p = Parse(stored);
    // A malformed record ends here, before any derivation is paid for.
    if (!p) return false;
    auto got = Derive(password, p->salt, p->iterations);
    return CRYPTO_memcmp(got.data(), p->hash.data(), kHashBytes) == 0;
}

// Checks the form only and derives nothing, so it costs far less than Verify.
bool PasswordHash::WellFormed(std::string_view stored) { return Parse(stored).has_value(); }

}  // namespace Qv::Security
