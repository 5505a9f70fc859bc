#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/CalendarEvent.h"
#include "platform/services/Permissions.h"

namespace services {

// The calendar: events with an alarm and reminders, kept in one file of the private data folder so that they
// survive a new process. Like the system's calendar database, every store on the same file sees the others'
// changes: each operation reads the file afresh and a change writes it back at once, so a store made earlier
// never writes back a stale list over an event that another store saved meanwhile. Access is guarded by the
// calendar permission: without it nothing is saved, found or removed. Main thread only.
class EventStore {
  public:
    EventStore();
    explicit EventStore(std::string filePath);

    static AuthorizationStatus authorizationStatus();
    // Asks for access when not yet decided; the callback gets the answer on the main loop.
    void requestAccess(std::function<void(bool granted)> callback);

    // Saves a new event (giving it an identifier) or replaces the one with its identifier. False without
    // access or when the file cannot be written.
    bool saveEvent(CalendarEvent& event);
    std::optional<CalendarEvent> event(const std::string& identifier) const;
    bool removeEvent(const std::string& identifier);

    bool saveReminder(CalendarReminder& reminder);
    std::optional<CalendarReminder> reminder(const std::string& identifier) const;
    bool removeReminder(const std::string& identifier);

    // Everything stored (tests see what was written).
    std::vector<CalendarEvent> events() const { return load().events; }
    std::vector<CalendarReminder> reminders() const { return load().reminders; }

    const std::string& filePath() const { return filePath_; }

  private:
    struct Contents {
        std::vector<CalendarEvent> events;
        std::vector<CalendarReminder> reminders;
    };

    static bool hasAccess();
    Contents load() const;
    bool save(const Contents& contents) const;
    // Saving, finding and removing, the same for events and reminders, each on its own list.
    template <typename Item>
    bool saveIn(std::vector<Item> Contents::*list, Item& item);
    template <typename Item>
    std::optional<Item> findIn(std::vector<Item> Contents::*list, const std::string& identifier) const;
    template <typename Item>
    bool removeFrom(std::vector<Item> Contents::*list, const std::string& identifier);

    std::string filePath_;
};

}  // namespace services
