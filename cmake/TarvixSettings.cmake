# Build settings. The game reads them from the generated header <tarvix/BuildSettings.h>.
# None of these values is ever logged.

# The cipher key of stored documents and settings entries: four 32-bit words. Every build that
# must read what another wrote needs the same key.
set(TARVIX_CIPHER_KEY "0x7A3F9C21;0x1B84E6D5;0xC05D2A97;0x5E61F3B8" CACHE STRING
    "Cipher key of stored documents: four 32-bit words separated by semicolons")

# World time: plain HTTP servers whose Date header is read, the second one as the fallback.
set(TARVIX_TIME_SERVER "http://www.debian.org/" CACHE STRING "World-time server (its Date header is read)")
set(TARVIX_TIME_SERVER_FALLBACK "http://deb.debian.org/" CACHE STRING "Fallback world-time server")

set(TARVIX_STORE_PAGE "https://tarvix.example/store" CACHE STRING "The game's store page link")
set(TARVIX_SOCIAL_PAGE_1 "https://tarvix.example/community" CACHE STRING "First social page of the settings screen")
set(TARVIX_SOCIAL_PAGE_2 "https://tarvix.example/news" CACHE STRING "Second social page of the settings screen")

list(LENGTH TARVIX_CIPHER_KEY tarvix_key_words)
if(NOT tarvix_key_words EQUAL 4)
  message(FATAL_ERROR "TARVIX_CIPHER_KEY must hold four 32-bit words")
endif()
list(JOIN TARVIX_CIPHER_KEY ", " TARVIX_CIPHER_KEY_INITIALIZER)
configure_file("${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in"
               "${CMAKE_BINARY_DIR}/generated/tarvix/BuildSettings.h" @ONLY)
set(TARVIX_GENERATED_INCLUDE_DIR "${CMAKE_BINARY_DIR}/generated" CACHE INTERNAL "")
