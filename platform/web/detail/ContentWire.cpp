#include "platform/web/detail/ContentWire.h"

#include <QStringList>

namespace web::detail::wire {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void writeContent(Writer& message, const ui::detail::EmbeddedContent& content) {
    message << static_cast<quint32>(content.objects().size());
    for (const ui::detail::EmbeddedObject& object : content.objects()) {
        QStringList actions;
        for (const std::string& action : object.actions) actions.append(qt(action));
        message << static_cast<quint32>(object.id) << static_cast<qint32>(object.role)
                << static_cast<quint64>(object.states) << qt(object.name) << qt(object.value)
                << qt(object.description) << object.rect.x() << object.rect.y() << object.rect.width()
                << object.rect.height() << actions << static_cast<quint32>(object.children.size());
    }
}

std::optional<ui::detail::EmbeddedContent> readContent(Reader& message) {
    const auto count = message.read<quint32>();
    std::vector<ui::detail::EmbeddedObject> objects;
    std::vector<std::size_t> childCounts;
    // Each object takes some bytes: a count beyond what came is cut short.
    for (quint32 i = 0; i < count && message.ok(); ++i) {
        ui::detail::EmbeddedObject object;
        object.id = message.read<quint32>();
        object.role = message.read<qint32>();
        object.states = message.read<quint64>();
        object.name = message.read<QString>().toStdString();
        object.value = message.read<QString>().toStdString();
        object.description = message.read<QString>().toStdString();
        const auto x = message.read<double>();
        const auto y = message.read<double>();
        const auto width = message.read<double>();
        object.rect = {x, y, width, message.read<double>()};
        for (const QString& action : message.read<QStringList>())
            object.actions.push_back(action.toStdString());
        childCounts.push_back(message.read<quint32>());
        objects.push_back(std::move(object));
    }
    if (!message.ok()) return std::nullopt;
    return ui::detail::EmbeddedContent::fromTreeOrder(std::move(objects), childCounts);
}

}  // namespace web::detail::wire
