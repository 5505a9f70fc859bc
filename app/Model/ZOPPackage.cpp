#include "app/Model/ZOPPackage.h"

#include "platform/core/NotificationCenter.h"

void ZOPPackage::zop_setState(const std::string& newState) {
    state = newState;
    // The parcel travels under "order", as for orders; observers find their copy by id.
    core::NotificationCenter::defaultCenter().post(kZOPPackageStateChangeNotify, {{"order", toJSON()}});
}
