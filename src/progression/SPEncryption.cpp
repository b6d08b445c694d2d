#include "progression/SPEncryption.h"

#include <array>
#include <cstring>

#include <tarvix/BuildSettings.h>

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;
constexpr int kCycles = 32;
constexpr std::size_t kBlock = 8;

// The build's key; every build that reads another's files and settings shares it.
const uint32_t* cipherKey() { return tarvix::build::kCipherKey.data(); }

uint32_t readWord(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

void writeWord(uint32_t word, unsigned char* bytes) {
  bytes[0] = static_cast<unsigned char>(word >> 24);
  bytes[1] = static_cast<unsigned char>(word >> 16);
  bytes[2] = static_cast<unsigned char>(word >> 8);
  bytes[3] = static_cast<unsigned char>(word);
}

}  // namespace

void SPEncryption::tea_encrypt(uint32_t* v, const uint32_t* k) {
  uint32_t v0 = v[0], v1 = v[1], sum = 0;
  for (int i = 0; i < kCycles; ++i) {
    sum += kDelta;
    v0 += ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
    v1 += ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
  }
  v[0] = v0;
  v[1] = v1;
}

void SPEncryption::tea_decrypt(uint32_t* v, const uint32_t* k) {
  uint32_t v0 = v[0], v1 = v[1], sum = kDelta * kCycles;  // 0xC6EF3720
  for (int i = 0; i < kCycles; ++i) {
    v1 -= ((v0 << 4) + k[2]) ^ (v0 + sum) ^ ((v0 >> 5) + k[3]);
    v0 -= ((v1 << 4) + k[0]) ^ (v1 + sum) ^ ((v1 >> 5) + k[1]);
    sum -= kDelta;
  }
  v[0] = v0;
  v[1] = v1;
}

void SPEncryption::encrypt(unsigned char* block, const uint32_t* key) {
  uint32_t v[2] = {readWord(block), readWord(block + 4)};
  tea_encrypt(v, key);
  writeWord(v[0], block);
  writeWord(v[1], block + 4);
}

void SPEncryption::decrypt(unsigned char* block, const uint32_t* key) {
  uint32_t v[2] = {readWord(block), readWord(block + 4)};
  tea_decrypt(v, key);
  writeWord(v[0], block);
  writeWord(v[1], block + 4);
}

std::string SPEncryption::encryptString(std::string text) {
  if (text.empty()) return {};
  const std::size_t n = (text.size() + kBlock - 1) / kBlock * kBlock;
  std::string buffer(n, '\0');
  std::memcpy(buffer.data(), text.data(), text.size());
  encrypt(reinterpret_cast<unsigned char*>(buffer.data()), cipherKey());

  std::string letters;
  letters.reserve(2 * n);
  for (char c : buffer) {
    const auto byte = static_cast<unsigned char>(c);
    letters.push_back(static_cast<char>('K' + (byte >> 4)));
    letters.push_back(static_cast<char>('A' + (byte & 0x0F)));
  }
  return letters;
}

std::string SPEncryption::decryptString(std::string text) {
  if (text.empty()) return {};
  const std::size_t m = text.size() / 2;  // a last unpaired letter is ignored
  std::string bytes(m, '\0');
  for (std::size_t i = 0; i < m; ++i) {
    // Letters are not checked against their ranges: out-of-range letters give other bytes,
    // and a damaged entry then fails the high-bit check below.
    const unsigned high = static_cast<unsigned>(static_cast<unsigned char>(text[2 * i]) - 'K');
    const unsigned low = static_cast<unsigned>(static_cast<unsigned char>(text[2 * i + 1]) - 'A');
    bytes[i] = static_cast<char>(((high * 16u) | low) & 0xFFu);
  }

  // A text shorter than one block is deciphered in a zero-padded copy, and only the bytes
  // that exist are kept: the cipher never reads or writes past the text.
  std::array<unsigned char, kBlock> block{};
  const std::size_t head = m < kBlock ? m : kBlock;
  std::memcpy(block.data(), bytes.data(), head);
  decrypt(block.data(), cipherKey());
  std::memcpy(bytes.data(), block.data(), head);

  std::string plain;
  for (char c : bytes) {
    if (c == '\0') break;
    if (static_cast<unsigned char>(c) >= 0x80) return {};
    plain.push_back(c);
  }
  return plain;
}
