#pragma once
// Turns a text into a string of capital letters and back.
//
// Only the first 8-byte block is enciphered (TEA, 32 cycles); the rest of the text is written
// as letters unchanged. The scheme is deterministic on purpose: the settings store looks up
// enciphered keys, so the same text must always give the same letters.
//
// Letter form: each byte is two letters, 'K' + high nibble ('K'..'Z') then 'A' + low nibble
// ('A'..'P').
#include <cstdint>
#include <string>

class SPEncryption {
 public:
  SPEncryption() = delete;

  /// The letters of the enciphered text; the empty text gives the empty string. The text is
  /// padded with zero bytes to whole 8-byte blocks, so the result has a multiple of 16 letters.
  static std::string encryptString(std::string text);
  /// The plain text, cut at its first zero byte. Empty when the input is empty or when the
  /// plain text holds a byte of 0x80 or more (which is how a damaged entry shows).
  static std::string decryptString(std::string text);

  /// One 8-byte block in place: bytes 0..3 and 4..7 are two big-endian words.
  static void encrypt(unsigned char* block, const uint32_t* key);
  static void decrypt(unsigned char* block, const uint32_t* key);

  /// The cipher on two words `v` with the four-word key `k`.
  static void tea_encrypt(uint32_t* v, const uint32_t* k);
  static void tea_decrypt(uint32_t* v, const uint32_t* k);
};
