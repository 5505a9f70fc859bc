#pragma once

#include <string>
#include <typeinfo>

// The name of a class as written in code ("ZOPHomeViewController"), from its run-time type.
std::string rq_className(const std::type_info& type);

// The class name of the object's dynamic type.
template <class T>
std::string rq_classNameOf(const T& object) {
    return rq_className(typeid(object));
}
