// The nesting guard in front of every JSON parse of outside text.
#include <gtest/gtest.h>

#include <string>

#include "engine/base/JsonNesting.h"

namespace {

TEST(JsonNesting, CountsBracketsOutsideStringsOnly) {
  const struct {
    std::string text;
    int limit;
    bool within;
  } cases[] = {
      {"", 0, true},
      {"{}", 1, true},
      {"{}", 0, false},
      {"[[]]", 1, false},
      {"[[], [], {}]", 2, true},
      {R"({"a": [{"b": []}]})", 4, true},
      {R"({"a": [{"b": []}]})", 3, false},
      {R"(["[[[[", "{{{{"])", 1, true},       // brackets in strings
      {R"(["\"[[[[", "\\", [1]])", 2, true},  // escaped quote and backslash stay in the string
      {R"(["\\"[[[[ ])", 1, false},           // the string ends after the escaped backslash
      {"]]]][[", 2, true},                    // stray closers never go below zero
      {std::string(64, '[') + std::string(64, ']'), 64, true},
      {std::string(65, '[') + std::string(65, ']'), 64, false},
      {std::string(100000, '['), 64, false},  // unclosed, as a crafted file would be
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    EXPECT_EQ(engine::jsonNestingWithin(c.text, c.limit), c.within);
  }
}

}  // namespace
