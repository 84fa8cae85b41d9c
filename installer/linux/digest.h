// The SHA-256 digest of the Linux layer (nettle).
#pragma once

#include <string>

namespace installer::linux_layer {

// The SHA-256 digest of the bytes as 64 lower-case hexadecimal digits.
std::string Sha256Hex(const std::string& bytes);

}  // namespace installer::linux_layer
