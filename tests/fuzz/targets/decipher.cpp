// The stored letter text: any bytes decipher without reaching outside themselves, and what
// comes out is text that enciphers and deciphers back to itself.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "progression/SPEncryption.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string letters(reinterpret_cast<const char*>(data), size);
  const std::string plain = SPEncryption::decryptString(letters);
  FUZZ_CHECK(plain.size() <= letters.size() / 2);
  for (const char c : plain) FUZZ_CHECK(c != '\0' && static_cast<unsigned char>(c) < 0x80);
  const std::string again = SPEncryption::encryptString(plain);
  FUZZ_CHECK(again.size() % 16 == 0);
  FUZZ_CHECK(SPEncryption::decryptString(again) == plain);
  return 0;
}
