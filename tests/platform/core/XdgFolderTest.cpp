#include "platform/core/XdgFolder.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

using core::XdgFolder;

namespace {

// Sets (or, with nullopt, removes) an environment variable for the life of the object.
class EnvironmentVariable {
  public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* before = std::getenv(name)) before_ = before;
        value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    ~EnvironmentVariable() { before_ ? ::setenv(name_, before_->c_str(), 1) : ::unsetenv(name_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> before_;
};

std::string homeOfTheUserDatabase() {
    const passwd* entry = ::getpwuid(::getuid());
    return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

// A program started without a session's environment keeps its folders in the user's home, never in a folder
// that every user of the machine shares; a relative setting (which would move with the working folder) counts
// as none.
TEST(XdgFolder, TheUsersHomeServesWhereTheEnvironmentNamesNoFolder) {
    const std::string database = homeOfTheUserDatabase();
    ASSERT_FALSE(database.empty()) << "this user has no home in the user database";
    struct Case {
        const char* name;
        std::optional<std::string> home;
        std::optional<std::string> data;
        std::string expected;
    };
    const Case cases[] = {
        {"both set", "/home/a", "/var/data", "/var/data"},
        {"no data folder", "/home/a", std::nullopt, "/home/a/.local/share"},
        {"a relative data folder", "/home/a", "data", "/home/a/.local/share"},
        {"an empty data folder", "/home/a", "", "/home/a/.local/share"},
        {"no home", std::nullopt, std::nullopt, database + "/.local/share"},
        {"an empty home", "", std::nullopt, database + "/.local/share"},
        {"a relative home", "home", std::nullopt, database + "/.local/share"},
    };
    for (const Case& c : cases) {
        EnvironmentVariable home("HOME", c.home);
        EnvironmentVariable data("XDG_DATA_HOME", c.data);
        EXPECT_EQ(XdgFolder::named("XDG_DATA_HOME", ".local/share"), c.expected) << c.name;
    }
}
