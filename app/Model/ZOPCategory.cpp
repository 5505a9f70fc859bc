#include "app/Model/ZOPCategory.h"

#include <functional>
#include <typeinfo>

std::uint64_t ZOPCategory::hash() const {
    // Unsigned arithmetic, so a large id wraps instead of overflowing.
    return static_cast<std::uint64_t>(id) * 1000u + std::hash<std::string>{}(name);
}

bool ZOPCategory::isEqual(const ZOPCategory* other) const {
    if (other == this) return true;
    if (other == nullptr || typeid(*other) != typeid(ZOPCategory)) return false;
    // A category without a name equals no other category.
    return other->id == id && !name.empty() && other->name == name;
}
