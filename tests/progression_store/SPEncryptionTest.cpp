// The letter cipher: the block cipher itself, the letter form, padding and the checks made
// when deciphering.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <tarvix/BuildSettings.h>

#include "progression/SPEncryption.h"

namespace {

struct TeaVector {
  const char* source;
  std::array<uint32_t, 2> plain;
  std::array<uint32_t, 4> key;
  std::array<uint32_t, 2> cipher;
};

// Each expected block was computed with a separate transcription of the routine published in
// Wheeler and Needham, "TEA, a Tiny Encryption Algorithm" (Fast Software Encryption, 1994):
// 32 cycles, delta 0x9E3779B9, v0 += ((v1<<4)+k0) ^ (v1+sum) ^ ((v1>>5)+k1), then v1 likewise
// with k2, k3. The all-zero vector is also the value commonly quoted for that routine.
const TeaVector kTeaVectors[] = {
    {"all-zero block and key", {0x00000000, 0x00000000}, {0, 0, 0, 0}, {0x41EA3A0A, 0x94BAA940}},
    {"one low bit set, zero key", {0x00000001, 0x00000000}, {0, 0, 0, 0}, {0x9FBAE93B, 0x81BBF328}},
    {"counting block and key",
     {0x01234567, 0x89ABCDEF},
     {0x00112233, 0x44556677, 0x8899AABB, 0xCCDDEEFF},
     {0x126C6B92, 0xC0653A3E}},
    {"all-ones block and key",
     {0xFFFFFFFF, 0xFFFFFFFF},
     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
     {0x319BBEFB, 0x016ABDB2}},
    {"zero block, all-ones key",
     {0x00000000, 0x00000000},
     {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
     {0xB94A017D, 0xDE3F22CB}},
    {"mixed words",
     {0x12345678, 0x9ABCDEF0},
     {0xDEADBEEF, 0xCAFEBABE, 0x0BADF00D, 0x8BADF00D},
     {0x94C3259F, 0xA2BCEDFF}},
};

TEST(TeaCipher, PublishedRoutineVectorsBothWays) {
  for (const TeaVector& vector : kTeaVectors) {
    SCOPED_TRACE(vector.source);
    uint32_t v[2] = {vector.plain[0], vector.plain[1]};
    SPEncryption::tea_encrypt(v, vector.key.data());
    EXPECT_EQ(v[0], vector.cipher[0]);
    EXPECT_EQ(v[1], vector.cipher[1]);
    SPEncryption::tea_decrypt(v, vector.key.data());
    EXPECT_EQ(v[0], vector.plain[0]);
    EXPECT_EQ(v[1], vector.plain[1]);
  }
}

TEST(TeaCipher, BlockBytesAreTwoBigEndianWords) {
  // Plain words 0x01234567 0x89ABCDEF laid out most significant byte first.
  const TeaVector& vector = kTeaVectors[2];
  unsigned char block[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  SPEncryption::encrypt(block, vector.key.data());
  const unsigned char expected[8] = {0x12, 0x6C, 0x6B, 0x92, 0xC0, 0x65, 0x3A, 0x3E};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], expected[i]) << "byte " << i;
  SPEncryption::decrypt(block, vector.key.data());
  const unsigned char plain[8] = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(block[i], plain[i]) << "byte " << i;
}

// Letters of raw bytes, written independently of the code under test.
std::string lettersOf(const std::vector<unsigned char>& bytes) {
  static const char* kHigh = "KLMNOPQRSTUVWXYZ";
  static const char* kLow = "ABCDEFGHIJKLMNOP";
  std::string out;
  for (unsigned char b : bytes) {
    out.push_back(kHigh[b >> 4]);
    out.push_back(kLow[b & 0x0F]);
  }
  return out;
}

// The build's key enciphers the first block; the rest is the padded text in letters.
std::string expectedLetters(const std::string& text) {
  std::vector<unsigned char> bytes(text.begin(), text.end());
  bytes.resize((bytes.size() + 7) / 8 * 8, 0);
  SPEncryption::encrypt(bytes.data(), tarvix::build::kCipherKey.data());
  return lettersOf(bytes);
}

TEST(LetterCipher, EmptyInEmptyOut) {
  EXPECT_EQ(SPEncryption::encryptString(""), "");
  EXPECT_EQ(SPEncryption::decryptString(""), "");
}

TEST(LetterCipher, LengthIsWholeBlocksOfLetters) {
  const struct {
    std::size_t bytes;
    std::size_t letters;
  } cases[] = {{1, 16}, {2, 16}, {7, 16}, {8, 16}, {9, 32}, {12, 32},
               {15, 32}, {16, 32}, {17, 48}, {24, 48}, {25, 64}};
  for (const auto& c : cases) {
    const std::string text(c.bytes, 'q');
    EXPECT_EQ(SPEncryption::encryptString(text).size(), c.letters) << c.bytes << " bytes";
  }
}

TEST(LetterCipher, OnlyTheFirstBlockIsEnciphered) {
  const std::string texts[] = {"a", "coins", "score_0", "12345678", "stage_0_x", "0123456789ABCDEF",
                               "gplayconnected", "a somewhat longer text of many blocks"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    const std::string letters = SPEncryption::encryptString(text);
    EXPECT_EQ(letters, expectedLetters(text));
    if (text.size() > 8) {
      // Bytes 8.. appear in plain form (and zero padding) after the first 16 letters.
      std::vector<unsigned char> tail(text.begin() + 8, text.end());
      tail.resize((text.size() + 7) / 8 * 8 - 8, 0);
      EXPECT_EQ(letters.substr(16), lettersOf(tail));
    }
  }
}

TEST(LetterCipher, EveryLetterIsInItsAlphabet) {
  std::string allBytes;
  for (int b = 1; b < 256; ++b) allBytes.push_back(static_cast<char>(b));
  const std::string texts[] = {"x", "{\"a\":[1,2]}", allBytes, std::string(3, '\0'), "\x7F\x80\xFF"};
  for (const std::string& text : texts) {
    const std::string letters = SPEncryption::encryptString(text);
    ASSERT_FALSE(letters.empty());
    for (std::size_t i = 0; i < letters.size(); ++i) {
      if (i % 2 == 0) {
        EXPECT_TRUE(letters[i] >= 'K' && letters[i] <= 'Z') << "letter " << i << ": " << letters[i];
      } else {
        EXPECT_TRUE(letters[i] >= 'A' && letters[i] <= 'P') << "letter " << i << ": " << letters[i];
      }
    }
  }
}

TEST(LetterCipher, SameTextSameLetters) {
  EXPECT_EQ(SPEncryption::encryptString("coins"), SPEncryption::encryptString("coins"));
  EXPECT_NE(SPEncryption::encryptString("coins"), SPEncryption::encryptString("coinz"));
}

TEST(LetterCipher, AsciiTextsRoundTrip) {
  std::vector<std::string> texts = {"0", "1", "-17", "3.141593", "coins", "score_0", "Ses",
                                    "gplayconnected", "{}", "{\"purchased\":[1000,1001],\"new\":[]}",
                                    "line\nbreak\ttab", "~!@#$%^&*()_+`-=[]\\{}|;':\",./<>?"};
  for (std::size_t n = 1; n <= 40; ++n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>(1 + (i * 37 + n) % 127));
    texts.push_back(text);
  }
  for (const std::string& text : texts) {
    EXPECT_EQ(SPEncryption::decryptString(SPEncryption::encryptString(text)), text) << text;
  }
}

TEST(LetterCipher, HighBitBytesComeBackEmpty) {
  const std::string texts[] = {"caf\xC3\xA9", "\x80", "abcdefgh\xFF", "abcdefghijklmno\x90"};
  for (const std::string& text : texts) {
    EXPECT_EQ(SPEncryption::decryptString(SPEncryption::encryptString(text)), "");
  }
}

TEST(LetterCipher, ZeroByteCutsTheText) {
  EXPECT_EQ(SPEncryption::decryptString(SPEncryption::encryptString(std::string("ab\0cd", 5))), "ab");
  EXPECT_EQ(SPEncryption::decryptString(SPEncryption::encryptString(std::string("\0abc", 4))), "");
  EXPECT_EQ(SPEncryption::decryptString(SPEncryption::encryptString(std::string("abcdefghij\0k", 12))),
            "abcdefghij");
}

TEST(LetterCipher, HighBitAfterTheStopIsIgnored) {
  // A zero byte ends the text before a high byte, so the text survives.
  std::vector<unsigned char> bytes = {'o', 'k', 0, 0x90, 0xFF, 'x', 'y', 'z'};
  SPEncryption::encrypt(bytes.data(), tarvix::build::kCipherKey.data());
  EXPECT_EQ(SPEncryption::decryptString(lettersOf(bytes)), "ok");

  std::vector<unsigned char> bad = {'o', 'k', 0x90, 0, 0, 0, 0, 0};
  SPEncryption::encrypt(bad.data(), tarvix::build::kCipherKey.data());
  EXPECT_EQ(SPEncryption::decryptString(lettersOf(bad)), "");
}

TEST(LetterCipher, UnpairedLastLetterIsIgnored) {
  const std::string letters = SPEncryption::encryptString("score_0");
  EXPECT_EQ(SPEncryption::decryptString(letters + "Z"), "score_0");
}

TEST(LetterCipher, TextsShorterThanABlockStayInsideTheirBytes) {
  // Any short input must decipher without touching memory past it (the sanitizer build
  // watches this) and give at most as many bytes as it holds, all of them ASCII.
  const std::string inputs[] = {"K", "KA", "ZP", "KAKB", "MNOPQRSTUVWXYZ", "zz", "\x01\x02",
                                "KAKAKAKAKAKAKA"};
  for (const std::string& input : inputs) {
    const std::string plain = SPEncryption::decryptString(input);
    EXPECT_LE(plain.size(), input.size() / 2) << input;
    for (char c : plain) EXPECT_LT(static_cast<unsigned char>(c), 0x80u) << input;
  }
  // The same short letters always decipher the same way.
  EXPECT_EQ(SPEncryption::decryptString("MNOPQRSTUVWXYZ"), SPEncryption::decryptString("MNOPQRSTUVWXYZ"));
}

TEST(LetterCipher, LettersOutsideTheirRangeAreNotRejected) {
  // Letters are decoded without a range check: byte = ((first - 'K') * 16 | (second - 'A'))
  // & 0xFF. Byte 8 of "abcdefghij" is 'i' (0x69), written "QJ"; the out-of-range pair "QZ"
  // decodes to 0x60 | 25 = 0x79 ('y') instead of being refused.
  std::string altered = SPEncryption::encryptString("abcdefghij");
  ASSERT_EQ(altered.substr(16, 2), "QJ");
  altered[17] = 'Z';
  EXPECT_EQ(SPEncryption::decryptString(altered), "abcdefghyj");
}

}  // namespace
