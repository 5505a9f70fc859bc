#pragma once

#include <functional>
#include <string>

namespace core {

// A programming fault the program survives: a row description that names an unknown cell class, a cell handed
// a model of another type. The program logs it as an error and goes on safely; the test programs install a
// handler that fails the running test, so such a fault cannot pass unnoticed there.
class Fault {
  public:
    using Handler = std::function<void(const std::string& what)>;

    // Logs `what` as an error, then hands it to the handler, if one is installed.
    static void report(const std::string& what);
    // Installs who hears of faults besides the log (none by default) and returns the previous handler.
    static Handler setHandler(Handler handler);
};

}  // namespace core
