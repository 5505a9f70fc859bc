#include "platform/core/DesktopEntry.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/core/AtomicFile.h"
#include "platform/core/XdgFolder.h"

namespace core {

namespace {

constexpr const char* kDefaultsGroup = "[Default Applications]";

std::string handlerKey(const std::string& scheme) {
    return "x-scheme-handler/" + scheme + "=";
}

}  // namespace

std::string DesktopEntry::applicationsFolder() {
    const std::string data = XdgFolder::named("XDG_DATA_HOME", ".local/share");
    return data.empty() ? data : data + "/applications";
}

std::string DesktopEntry::mimeappsPath() {
    const std::string config = XdgFolder::named("XDG_CONFIG_HOME", ".config");
    return config.empty() ? config : config + "/mimeapps.list";
}

std::string DesktopEntry::execArgument(const std::string& argument) {
    static const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
    std::string quoted;
    const bool quote = argument.empty() || argument.find_first_of(reserved) != std::string::npos;
    for (char c : argument) {
        if (quote && (c == '"' || c == '`' || c == '$' || c == '\\')) quoted += '\\';
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    if (quote) quoted = "\"" + quoted + "\"";
    // The Exec value is itself a string, whose backslashes are escaped once more.
    std::string escaped;
    for (char c : quoted) escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return escaped;
}

std::string DesktopEntry::entryText(const std::string& scheme, const std::vector<std::string>& command) {
    std::string exec;
    for (const auto& argument : command) exec += execArgument(argument) + " ";
    exec += "%u";
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Quilvane\n"
           "Comment=Community shopping\n"
           "Exec=" +
           exec +
           "\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=x-scheme-handler/" +
           scheme + ";\n";
}

std::string DesktopEntry::withDefaultHandler(const std::string& mimeapps, const std::string& scheme) {
    const std::string line = handlerKey(scheme) + kFileName;
    std::istringstream in(mimeapps);
    std::string result;
    std::string current;
    bool inDefaults = false;
    bool written = false;
    for (std::string text; std::getline(in, text);) {
        if (!text.empty() && text.front() == '[') {
            if (inDefaults && !written) {
                result += line + "\n";
                written = true;
            }
            inDefaults = text == kDefaultsGroup;
        } else if (inDefaults && text.starts_with(handlerKey(scheme))) {
            if (!written) result += line + "\n";
            written = true;
            continue;
        }
        result += text + "\n";
    }
    if (!written) {
        if (!inDefaults) result += std::string(result.empty() ? "" : "\n") + kDefaultsGroup + "\n";
        result += line + "\n";
    }
    return result;
}

bool DesktopEntry::install(const std::string& scheme, const std::vector<std::string>& command) {
    for (const auto& argument : command) {
        if (argument.find_first_of("\r\n") != std::string::npos) return false;
    }
    const std::string folder = applicationsFolder();
    const std::string mimeapps = mimeappsPath();
    // Without a home there is no desktop to tell.
    if (folder.empty() || mimeapps.empty()) return false;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!AtomicFile::write(folder + "/" + kFileName, entryText(scheme, command))) return false;
    std::filesystem::create_directories(std::filesystem::path(mimeapps).parent_path(), error);
    return AtomicFile::write(mimeapps, withDefaultHandler(AtomicFile::read(mimeapps).value_or(""), scheme));
}

}  // namespace core
