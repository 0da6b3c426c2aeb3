/*
 * Computes a CRC-32 through zlib and an MD5 digest as hexadecimal text, each over a whole buffer
 * in one call.
 */
#include "engine/assets/checksum.h"

#include <md5.h>
#include <zlib.h>

#include <algorithm>

namespace engine {

uint32_t Crc32(std::string_view data) {
  // zlib takes the length as uInt: feed large data in pieces.
  uLong crc = crc32(0, nullptr, 0);
  const auto* bytes = reinterpret_cast<const Bytef*>(data.data());
  size_t left = data.size();
  while (left > 0) {
    // A piece is at most 1 GiB, so 2.5 GiB goes in as 1, 1 and 0.5; carrying crc along gives the
    // same result as one pass.
    const uInt piece = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
    crc = crc32(crc, bytes, piece);
    bytes += piece;
    left -= piece;
  }
  return static_cast<uint32_t>(crc);
}

std::string Md5Hex(std::string_view data, bool upperCase) {
  MD5_CTX context;
  MD5Init(&context);
  MD5Update(&context, reinterpret_cast<const uint8_t*>(data.data()), data.size());
  uint8_t digest[MD5_DIGEST_LENGTH];
  MD5Final(digest, &context);
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  out.reserve(2 * MD5_DIGEST_LENGTH);
  for (uint8_t b : digest) {
    // The high four bits come first, so the byte 0x3f becomes "3f".
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 0x0f]);
  }
  return out;
}

}  // namespace engine
