#include "app/Foundation/ZOPUnusualCell.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/Screen.h"

ZOPUnusualCell::ZOPUnusualCell(Style style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {
    setSelectionStyle(SelectionStyle::None);
    setBackgroundColor(ui::Color::white());
    const double width = ui::Screen::bounds().width();
    auto title = rq_labelWithFrame(ui::Rect(0, 0, width, 20), theme::font(13), ui::Color::red(), 1);
    title->setText(kTitle);
    contentView().addSubview(title);
    auto subtitle = rq_labelWithFrame(ui::Rect(0, 20, width, 15), theme::font(11), ui::Color::red(), 1);
    subtitle->setText(kSubtitle);
    contentView().addSubview(subtitle);
    auto band = std::make_shared<ui::View>(ui::Rect(0, 35, width, 12));
    band->setBackgroundColor(theme::background());
    band->addSubview(lineWithWidth(width, theme::hairline()));
    contentView().addSubview(band);
}
