/*
 * Fills an otherwise empty screen with one grey label that reads the class name and, beneath it,
 * the JSON of any properties it was given.
 */
#include "app/Foundation/Screens/ZOPStandInViewController.h"

#include "app/Foundation/Categories/UILabel+RQDefaultStyle.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/View.h"

ZOPStandInViewController::ZOPStandInViewController(std::string className, nlohmann::json properties)
    : className_(std::move(className)), properties_(std::move(properties)) {}

void ZOPStandInViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    if (title().empty()) setTitle(className_);
    const double width = view()->bounds().size.width;
    auto label =
        rq_labelWithFrame(ui::Rect{{20, 100}, {width - 40, 200}}, theme::font(14), theme::greyText(), 1);
    label->setNumberOfLines(0);
    // Null, an array or an empty object adds no second line, so the label then holds the class
    // name alone.
    const bool hasProperties = properties_.is_object() && !properties_.empty();
    label->setText(className_ + (hasProperties ? "\n" + properties_.dump() : ""));
    view()->addSubview(label);
}
