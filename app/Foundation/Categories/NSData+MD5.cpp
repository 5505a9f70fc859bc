/*
 * Fixes the algorithm name to "MD5" and leaves the work to hexDigest.
 */
#include "app/Foundation/Categories/NSData+MD5.h"

#include "app/Foundation/Categories/HexDigest.h"

std::string MD5(std::string_view bytes) {
    return hexDigest(bytes, "MD5");
}
