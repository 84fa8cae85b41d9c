/*
 * Hashes a string held in memory with nettle and spells the digest in hexadecimal.
 */
#include "installer/linux/digest.h"

#include <nettle/sha2.h>

#include <cstdint>

namespace installer::linux_layer {

std::string Sha256Hex(const std::string& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof(digest), digest);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (const std::uint8_t b : digest) {
    // The high four bits come first, so 0x3F gives "3f" and 32 bytes give 64 digits.
    hex += kHex[b >> 4];
    hex += kHex[b & 0x0F];
  }
  return hex;
}

}  // namespace installer::linux_layer
