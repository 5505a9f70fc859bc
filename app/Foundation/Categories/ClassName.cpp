#include "app/Foundation/Categories/ClassName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string rq_className(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}
