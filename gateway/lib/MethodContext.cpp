/*
 * Finds a call's community, treating a zero in the body as not given.
 */
#include "gateway/lib/MethodContext.h"

#include <charconv>

namespace gw {

int64_t MethodContext::communityId() const {
    int64_t fromBody = request.integer("communityId", 0);
    if (fromBody != 0) {
        return fromBody;
    }
    const std::string cmmid = request.queryValue("cmmid");
    int64_t value = 0;
    auto [end, error] = std::from_chars(cmmid.data(), cmmid.data() + cmmid.size(), value);
    // A partly numeric "12x" or an overflowing value counts as no community, 0.
    return error == std::errc() && end == cmmid.data() + cmmid.size() ? value : 0;
}

}  // namespace gw
