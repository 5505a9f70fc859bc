#include "platform/ui/text/Font.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/detail/Gui.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/TextLayout.h"
#include "platform/ui/text/AttributedString.h"

namespace ui {

namespace {

bool familyInstalled(const std::string& family) {
    static std::map<std::string, bool> known;
    auto it = known.find(family);
    if (it == known.end()) {
        detail::ensureGui();
        // Installed only when the font system has that family itself (not a face it would match instead);
        // looked up in its list, which loads no face.
        const QString name = QString::fromStdString(family);
        // (Qt names a family that more than one foundry makes "Family [Foundry]".)
        const QStringList families = QFontDatabase::families();
        const bool same = std::any_of(families.begin(), families.end(), [&name](const QString& installed) {
            return installed.compare(name, Qt::CaseInsensitive) == 0 ||
                   installed.startsWith(name + QStringLiteral(" ["), Qt::CaseInsensitive);
        });
        it = known.emplace(family, same).first;
    }
    return it->second;
}

// The phone's faces that are not installed here, by the free face with the same metrics that stands in.
const std::map<std::string, std::string>& standIns() {
    static const std::map<std::string, std::string> faces = {
        {"HelveticaNeue", "Nimbus Sans"},
        {"Helvetica", "Nimbus Sans"},
    };
    return faces;
}

// The installed family that draws `family`: itself, or its stand-in. Empty when neither is installed; each
// such family is logged once.
std::string installedFamily(const std::string& family) {
    if (familyInstalled(family)) return family;
    const auto standIn = standIns().find(family);
    if (standIn != standIns().end() && familyInstalled(standIn->second)) return standIn->second;
    static std::set<std::string> reported;
    if (reported.insert(family).second) {
        QV_LOG_WARN("the font family {} is not installed and has no stand-in: the system font draws it",
                    family);
    }
    return {};
}

bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

Font Font::system(double size) {
    return Font(kSystemFamily, size, false);
}
Font Font::boldSystem(double size) {
    return Font(kSystemFamily, size, true);
}

Font Font::named(const std::string& name, double size) {
    static const std::array<const char*, 5> boldSuffixes = {"-Bold", "-Semibold", "-Medium", "-Heavy",
                                                            "-Black"};
    const bool bold = std::any_of(boldSuffixes.begin(), boldSuffixes.end(),
                                  [&](const char* suffix) { return endsWith(name, suffix); });
    const std::string family = installedFamily(name.substr(0, name.find('-')));
    return Font(family.empty() ? std::string(kSystemFamily) : family, size, bold);
}

Font Font::withSize(double size) const {
    return Font(family_, size, bold_);
}

double Font::ascender() const {
    return QFontMetricsF(detail::toQt(*this), detail::pointDevice()).ascent();
}
double Font::descender() const {
    return -QFontMetricsF(detail::toQt(*this), detail::pointDevice()).descent();
}
double Font::lineHeight() const {
    return QFontMetricsF(detail::toQt(*this), detail::pointDevice()).height();
}
double Font::capHeight() const {
    return QFontMetricsF(detail::toQt(*this), detail::pointDevice()).capHeight();
}

double Font::widthOfText(const std::string& text) const {
    return sizeOfText(text).width;
}

Size Font::sizeOfText(const std::string& text) const {
    if (text.empty()) {
        return {0, lineHeight()};
    }
    const Size s = detail::TextLayout::measure(AttributedString(text), *this, 0, 1, LineBreakMode::Clip);
    // One line: a line break counts as a space rather than starting another line.
    if (text.find('\n') == std::string::npos) {
        return s;
    }
    std::string flat = text;
    std::replace(flat.begin(), flat.end(), '\n', ' ');
    return detail::TextLayout::measure(AttributedString(flat), *this, 0, 1, LineBreakMode::Clip);
}

Size Font::boundingSize(const std::string& text, double maxWidth, int maxLines) const {
    return detail::TextLayout::measure(AttributedString(text), *this, maxWidth, maxLines,
                                       LineBreakMode::WordWrap);
}

}  // namespace ui
