#pragma once
// Image decoding leaves per-thread state in the image library (its error text). A decoder
// thread that the library did not create must release that state before it ends.
namespace engine {

void releaseDecoderThreadState();

}  // namespace engine
