#include "app/Foundation/ZOPViewClassRegistry.h"

ZOPViewClassRegistry& ZOPViewClassRegistry::shared() {
    static ZOPViewClassRegistry registry;
    return registry;
}

const ZOPViewClassRegistry::CellClass* ZOPViewClassRegistry::cellClass(const std::string& name) const {
    const auto it = cells_.find(name);
    return it == cells_.end() ? nullptr : &it->second;
}

const ZOPViewClassRegistry::ViewClass* ZOPViewClassRegistry::viewClass(const std::string& name) const {
    const auto it = views_.find(name);
    return it == views_.end() ? nullptr : &it->second;
}
