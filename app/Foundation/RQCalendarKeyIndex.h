#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the application remembers of its calendar reminders: for each reminder key, the identifiers of the
// calendar event and of the reminder written beside it. The entries live in the user defaults, one dictionary
// per key prefix, named "ZOPFBICalenderKey_<prefix>". A key is data: its prefix only ever names a dictionary
// inside the defaults, never a file.
//
// Main thread only. Every change reads the dictionary as it is now, changes one thing and writes it back, all
// in one turn of the main thread, so changes never cross and none writes back a stale copy.
class RQCalendarKeyIndex {
  public:
    static constexpr const char* kDictionaryPrefix = "ZOPFBICalenderKey_";

    struct Entry {
        std::string eventIdentifier;
        std::string reminderIdentifier;  // empty when no reminder was written
    };

    // The name of the key's dictionary: the prefix filled with the part of the key before its first "_" (the
    // whole key when it has none).
    static std::string dictionaryName(const std::string& key);

    static std::optional<Entry> entry(const std::string& key);
    static void setEntry(const std::string& key, const Entry& entry);
    static void removeEntry(const std::string& key);

    // Removes every key of the dictionary whose time (the number after its first "_") lies before
    // `nowSeconds`; keys without "_" stay.
    static void prune(const std::string& dictionaryName, double nowSeconds);

    // The time a key is about: the leading whole number after its first "_" (0 when there is none).
    static std::int64_t timeOfKey(const std::string& key);
};
