#include "platform/core/Bundle.h"

namespace core {
namespace {

Bundle::Facts builtFacts() {
    return Bundle::Facts{QV_VERSION, QV_BUILD_NUMBER, QV_BUNDLE_IDENTIFIER, QV_EXECUTABLE_NAME,
                         QV_RESOURCES_DIR};
}

Bundle& mainBundle() {
    static Bundle bundle(builtFacts());
    return bundle;
}

}  // namespace

const Bundle& Bundle::main() {
    return mainBundle();
}

void Bundle::setMainForTesting(Facts facts) {
    mainBundle() = Bundle(std::move(facts));
}

void Bundle::resetMainForTesting() {
    mainBundle() = Bundle(builtFacts());
}

}  // namespace core
