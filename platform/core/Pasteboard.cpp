/*
 * Holds text shared between the application and the host, with a counter that tells when it
 * changed. A host reader stays pending until someone asks for the text or the count, then
 * readHost() runs it and stores the result. The mutex guards the state, but callbacks run outside
 * it.
 */
#include "platform/core/Pasteboard.h"

namespace core {

Pasteboard& Pasteboard::general() {
    static Pasteboard pasteboard;
    return pasteboard;
}

Pasteboard& Pasteboard::selection() {
    static Pasteboard pasteboard;
    return pasteboard;
}

std::optional<std::string> Pasteboard::string() const {
    readHost();
    std::lock_guard lock(mutex_);
    return text_;
}

void Pasteboard::setString(std::optional<std::string> text) {
    ChangeHandler handler;
    {
        std::lock_guard lock(mutex_);
        // Drops a pending reader, so the host's older text cannot later replace this one.
        reader_ = nullptr;
        text_ = text;
        ++changeCount_;
        handler = handler_;
    }
    // Called on a copy after unlocking, so the handler may use this pasteboard itself.
    if (handler) handler(text);
}

std::int64_t Pasteboard::changeCount() const {
    readHost();
    std::lock_guard lock(mutex_);
    return changeCount_;
}

void Pasteboard::setChangeHandler(ChangeHandler handler) {
    std::lock_guard lock(mutex_);
    handler_ = std::move(handler);
}

void Pasteboard::setStringFromHost(std::optional<std::string> text) {
    std::lock_guard lock(mutex_);
    reader_ = nullptr;
    takeLocked(std::move(text));
}

void Pasteboard::setHostReader(HostReader reader) {
    std::lock_guard lock(mutex_);
    reader_ = std::move(reader);
}

void Pasteboard::readHost() const {
    HostReader reader;
    {
        std::lock_guard lock(mutex_);
        // Swapping takes the reader out, so it runs at most once.
        reader.swap(reader_);
    }
    if (!reader) return;
    std::optional<std::string> text = reader();
    std::lock_guard lock(mutex_);
    takeLocked(std::move(text));
}

void Pasteboard::takeLocked(std::optional<std::string> text) const {
    // Equal text from the host is not counted as a change, unlike in setString().
    if (text == text_) return;
    text_ = std::move(text);
    ++changeCount_;
}

}  // namespace core
