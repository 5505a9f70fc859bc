#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace core {

// The system pasteboard's text. It lives in memory; the host window may mirror it to the desktop clipboard
// through the change handler, setStringFromHost and the host's text read at the first use.
class Pasteboard {
  public:
    using ChangeHandler = std::function<void(const std::optional<std::string>& text)>;
    using HostReader = std::function<std::optional<std::string>()>;

    static Pasteboard& general();
    // The desktop's primary selection: the text selected last, which a middle click pastes.
    static Pasteboard& selection();

    Pasteboard() = default;
    Pasteboard(const Pasteboard&) = delete;
    Pasteboard& operator=(const Pasteboard&) = delete;

    // The text, or nothing when the pasteboard holds none.
    std::optional<std::string> string() const;
    bool hasString() const { return string().has_value(); }
    // Replaces the text (nothing clears it) and tells the change handler.
    void setString(std::optional<std::string> text);
    // Counts every change, from the application or from the host.
    std::int64_t changeCount() const;

    // Called after each change the application makes (not after setStringFromHost).
    void setChangeHandler(ChangeHandler handler);
    // The host's clipboard changed: takes its text without calling the change handler back.
    void setStringFromHost(std::optional<std::string> text);
    // The host's clipboard holds a text already: `reader` reads it when the text or the count is first asked
    // for (on the thread that asks), unless a change from either side came first. Reading it is a round
    // trip to the program that holds it, which nothing waits for until the text is wanted.
    void setHostReader(HostReader reader);

  private:
    // Takes the host's text if it was not read yet.
    void readHost() const;
    // Takes the host's text, counting a change; the lock is held.
    void takeLocked(std::optional<std::string> text) const;

    mutable std::mutex mutex_;
    mutable std::optional<std::string> text_;
    mutable std::int64_t changeCount_ = 0;
    ChangeHandler handler_;
    mutable HostReader reader_;
};

}  // namespace core
