#pragma once
// Checksums over bytes: the CRC that packs and bundles carry, and MD5 digests.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The CRC-32 of the bytes (the zlib polynomial).
uint32_t Crc32(std::string_view data);
/// The MD5 digest of the bytes as 32 hexadecimal digits, without separators.
std::string Md5Hex(std::string_view data, bool upperCase = false);

}  // namespace engine
