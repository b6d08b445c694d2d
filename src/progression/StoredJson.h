#pragma once
// How the text of a stored document becomes JSON. Stored files come from outside the program
// (a disk fault, a user's edit, a damaged copy), so the reading is guarded:
//   - text nested deeper than engine::kMaxJsonNesting is refused before it is parsed, and the
//     parse is iterative: neither the parse nor a later write can run out of stack;
//   - numbers are read exactly (correctly rounded), so a save writes back the number that was
//     read. The JSON reader's fast path can be an ulp off, and its own exact path has undefined
//     behaviour on a zero with an exponent ("0e222"); the numbers are therefore handed over
//     as text and converted with std::from_chars.
#include <rapidjson/document.h>

#include <string>
#include <string_view>

/// Parses `text` into `into` (replacing what it held). False, with `why` and `into` unchanged,
/// when the text is not one JSON value or nests too deep.
bool parseStoredJson(std::string_view text, rapidjson::Document& into, std::string& why);
