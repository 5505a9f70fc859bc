#include "platform/services/EventStore.h"

#include <openssl/rand.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/JsonFile.h"

namespace services {

namespace {

std::string newIdentifier() {
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof(bytes));
    static const char* hex = "0123456789ABCDEF";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
        id += hex[bytes[i] >> 4];
        id += hex[bytes[i] & 0xF];
    }
    return id;
}

nlohmann::json optionalNumber(const std::optional<double>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json();
}

std::optional<double> numberOf(const nlohmann::json& record, const char* key) {
    if (!record.contains(key) || !record[key].is_number()) return std::nullopt;
    return record[key].get<double>();
}

std::string textOf(const nlohmann::json& record, const char* key) {
    return record.contains(key) && record[key].is_string() ? record[key].get<std::string>() : "";
}

template <typename Item>
bool upsert(std::vector<Item>& items, Item& item) {
    if (item.identifier.empty()) item.identifier = newIdentifier();
    const auto found = std::find_if(items.begin(), items.end(), [&](const Item& existing) {
        return existing.identifier == item.identifier;
    });
    if (found == items.end()) {
        items.push_back(item);
    } else {
        *found = item;
    }
    return true;
}

template <typename Item>
std::optional<Item> find(const std::vector<Item>& items, const std::string& identifier) {
    const auto found = std::find_if(items.begin(), items.end(),
                                    [&](const Item& item) { return item.identifier == identifier; });
    if (identifier.empty() || found == items.end()) return std::nullopt;
    return *found;
}

}  // namespace

EventStore::EventStore() : EventStore(core::DataFolder::file("Calendar.json")) {}

EventStore::EventStore(std::string filePath) : filePath_(std::move(filePath)) {
    core::AtomicFile::removeLeftovers(filePath_);
}

AuthorizationStatus EventStore::authorizationStatus() {
    return Permissions::shared().status(PermissionKind::Calendar);
}

bool EventStore::hasAccess() {
    return authorizationStatus() == AuthorizationStatus::Authorized;
}

void EventStore::requestAccess(std::function<void(bool granted)> callback) {
    Permissions::shared().request(PermissionKind::Calendar, std::move(callback));
}

template <typename Item>
bool EventStore::saveIn(std::vector<Item> Contents::*list, Item& item) {
    if (!hasAccess()) return false;
    Contents contents = load();
    Item stored = item;
    upsert(contents.*list, stored);
    if (!save(contents)) return false;
    item.identifier = stored.identifier;
    return true;
}

template <typename Item>
std::optional<Item> EventStore::findIn(std::vector<Item> Contents::*list,
                                       const std::string& identifier) const {
    if (!hasAccess()) return std::nullopt;
    return find(load().*list, identifier);
}

template <typename Item>
bool EventStore::removeFrom(std::vector<Item> Contents::*list, const std::string& identifier) {
    if (!hasAccess()) return false;
    Contents contents = load();
    if (std::erase_if(contents.*list, [&](const Item& item) { return item.identifier == identifier; }) == 0)
        return false;
    return save(contents);
}

bool EventStore::saveEvent(CalendarEvent& event) {
    return saveIn(&Contents::events, event);
}

std::optional<CalendarEvent> EventStore::event(const std::string& identifier) const {
    return findIn(&Contents::events, identifier);
}

bool EventStore::removeEvent(const std::string& identifier) {
    return removeFrom(&Contents::events, identifier);
}

bool EventStore::saveReminder(CalendarReminder& reminder) {
    return saveIn(&Contents::reminders, reminder);
}

std::optional<CalendarReminder> EventStore::reminder(const std::string& identifier) const {
    return findIn(&Contents::reminders, identifier);
}

bool EventStore::removeReminder(const std::string& identifier) {
    return removeFrom(&Contents::reminders, identifier);
}

EventStore::Contents EventStore::load() const {
    Contents contents;
    const auto root = core::JsonFile::readObject(filePath_, "calendar file is damaged; starting empty");
    if (!root) return contents;
    for (const auto& record : root->value("events", nlohmann::json::array())) {
        if (!record.is_object()) continue;
        contents.events.push_back({textOf(record, "identifier"), textOf(record, "title"),
                                   textOf(record, "location"), numberOf(record, "startDate").value_or(0),
                                   numberOf(record, "endDate").value_or(0), textOf(record, "notes"),
                                   numberOf(record, "alarmOffset")});
    }
    for (const auto& record : root->value("reminders", nlohmann::json::array())) {
        if (!record.is_object()) continue;
        contents.reminders.push_back(
            {textOf(record, "identifier"), textOf(record, "title"), numberOf(record, "alarmDate")});
    }
    return contents;
}

bool EventStore::save(const Contents& contents) const {
    nlohmann::json root = {{"events", nlohmann::json::array()}, {"reminders", nlohmann::json::array()}};
    for (const auto& e : contents.events) {
        root["events"].push_back({{"identifier", e.identifier},
                                  {"title", e.title},
                                  {"location", e.location},
                                  {"startDate", e.startDate},
                                  {"endDate", e.endDate},
                                  {"notes", e.notes},
                                  {"alarmOffset", optionalNumber(e.alarmOffset)}});
    }
    for (const auto& r : contents.reminders) {
        root["reminders"].push_back(
            {{"identifier", r.identifier}, {"title", r.title}, {"alarmDate", optionalNumber(r.alarmDate)}});
    }
    return core::JsonFile::write(filePath_, root);
}

}  // namespace services
