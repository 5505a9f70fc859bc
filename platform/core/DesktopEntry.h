#pragma once

#include <string>
#include <vector>

namespace core {

// Makes this program the desktop's handler of a URL scheme, as the freedesktop.org specifications describe:
// a desktop entry in "$XDG_DATA_HOME/applications" whose command takes the link ("%u"), and the default
// handler of "x-scheme-handler/<scheme>" in "$XDG_CONFIG_HOME/mimeapps.list". `xdg-open scheme://...` then
// starts the program with the link (which a running instance takes over, see LinkHandOff).
class DesktopEntry {
  public:
    static constexpr const char* kFileName = "quilvane.desktop";

    // Writes the entry and the default; `command` is the executable followed by its options (the link comes
    // last). False when a file cannot be written, there is no home, or an argument holds a line break.
    static bool install(const std::string& scheme, const std::vector<std::string>& command);

    // The entry's text for the command.
    static std::string entryText(const std::string& scheme, const std::vector<std::string>& command);
    // The Exec line's form of one argument: quoted when it holds a reserved character, "%" doubled, and
    // escaped as a desktop-entry string.
    static std::string execArgument(const std::string& argument);
    // `mimeapps` (the text of a mimeapps.list) with this entry as the default handler of the scheme; other
    // lines stay as they were.
    static std::string withDefaultHandler(const std::string& mimeapps, const std::string& scheme);

    // "$XDG_DATA_HOME/applications" (else ~/.local/share/applications) and "$XDG_CONFIG_HOME/mimeapps.list"
    // (else ~/.config/mimeapps.list); empty without a home.
    static std::string applicationsFolder();
    static std::string mimeappsPath();
};

}  // namespace core
