#include "platform/core/JsonFile.h"

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"

namespace core {

std::optional<nlohmann::json> JsonFile::readObject(const std::string& path, std::string_view damagedWarning) {
    const auto text = AtomicFile::read(path);
    if (!text) return std::nullopt;
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        QV_LOG_WARN("{}", damagedWarning);
        return std::nullopt;
    }
    return parsed;
}

std::vector<nlohmann::json> JsonFile::readArray(const std::string& path, const std::string& member,
                                                std::string_view damagedWarning) {
    const auto stored = readObject(path, damagedWarning);
    const auto found = stored ? stored->find(member) : nlohmann::json::const_iterator();
    if (!stored || found == stored->end() || !found->is_array()) return {};
    return found->get<std::vector<nlohmann::json>>();
}

bool JsonFile::write(const std::string& path, const nlohmann::json& value, int indent) {
    return AtomicFile::write(path, value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace core
