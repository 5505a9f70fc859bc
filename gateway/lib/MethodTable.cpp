/*
 * Maps method names to handlers, refusing duplicates.
 */
#include "gateway/lib/MethodTable.h"

#include <stdexcept>

namespace gw {

void MethodTable::add(const std::string& api, Access access, Handler handler) {
    // On a duplicate name emplace() keeps the first entry, and the throw reports the clash.
    if (!entries_.emplace(api, Entry{access, std::move(handler)}).second) {
        throw std::logic_error("server method registered twice: " + api);
    }
}

const MethodTable::Entry* MethodTable::find(const std::string& api) const {
    auto it = entries_.find(api);
    return it == entries_.end() ? nullptr : &it->second;
}

}  // namespace gw
