#pragma once

#include <string>

namespace core {

// Facts about the application itself, set by the build (CMake project version, build number, identifier,
// executable name) and the folder of its resources.
class Bundle {
  public:
    struct Facts {
        std::string shortVersion;
        std::string buildNumber;
        std::string identifier;
        std::string executableName;
        std::string resourcesPath;
    };

    static const Bundle& main();
    // Tests: other facts for main() (for example another version); resetMainForTesting() restores the real
    // ones.
    static void setMainForTesting(Facts facts);
    static void resetMainForTesting();

    explicit Bundle(Facts facts) : facts_(std::move(facts)) {}

    const std::string& shortVersion() const { return facts_.shortVersion; }
    const std::string& buildNumber() const { return facts_.buildNumber; }
    const std::string& identifier() const { return facts_.identifier; }
    const std::string& executableName() const { return facts_.executableName; }
    const std::string& resourcesPath() const { return facts_.resourcesPath; }
    // The path of a file among the resources (the name is taken as given; it is never checked against disk).
    std::string pathForResource(const std::string& name) const { return facts_.resourcesPath + "/" + name; }

  private:
    Facts facts_;
};

}  // namespace core
