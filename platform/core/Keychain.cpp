#include "platform/core/Keychain.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace core {

Keychain& Keychain::shared() {
    static Keychain keychain(DataFolder::file("Keychain.json"));
    return keychain;
}

Keychain::Keychain(std::string filePath) : filePath_(std::move(filePath)) {
    AtomicFile::removeLeftovers(filePath_);
    if (auto items = JsonFile::readObject(filePath_, "keychain file is damaged; starting empty")) {
        items_ = std::move(*items);
    }
}

std::optional<std::string> Keychain::text(const std::string& service, const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto s = items_.find(service);
    if (s == items_.end() || !s->is_object()) return std::nullopt;
    const auto k = s->find(key);
    if (k == s->end() || !k->is_string()) return std::nullopt;
    return k->get<std::string>();
}

bool Keychain::setText(const std::string& service, const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    auto& entries = items_[service];
    if (!entries.is_object()) entries = nlohmann::json::object();
    entries[key] = value;
    return save();
}

bool Keychain::remove(const std::string& service, const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto s = items_.find(service);
    if (s == items_.end() || !s->is_object()) return true;
    s->erase(key);
    if (s->empty()) items_.erase(s);
    return save();
}

bool Keychain::save() const {
    if (JsonFile::write(filePath_, items_)) return true;
    QV_LOG_ERROR("keychain could not be written");
    return false;
}

}  // namespace core
