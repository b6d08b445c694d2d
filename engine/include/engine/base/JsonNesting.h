#pragma once
// A guard for JSON text from outside (stored documents, skeleton files, log lines): parsers
// and writers that walk a document recursively would exhaust the stack on text nested
// thousands deep, so such text is refused before it is parsed.
#include <string_view>

namespace engine {

/// Deeper than any document the game writes or reads (they nest under ten levels).
constexpr int kMaxJsonNesting = 64;

/// Whether arrays and objects in `text` nest no deeper than `limit`. Brackets inside strings
/// (escapes included) do not count. Text that is not JSON may pass; the parser rejects it.
bool jsonNestingWithin(std::string_view text, int limit = kMaxJsonNesting);

}  // namespace engine
