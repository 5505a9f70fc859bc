/*
 * Passes the bytes and algorithm name unchanged to the core library's digest function.
 */
#include "app/Foundation/Categories/HexDigest.h"

#include "platform/core/HexDigest.h"

std::string hexDigest(std::string_view bytes, const char* algorithm) {
    return core::hexDigest(bytes, algorithm);
}
