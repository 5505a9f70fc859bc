#include "app/Account/ZOPSettingViewController.h"

#include "app/Account/ZOPAccountForm.h"
#include "app/Account/ZOPFeedbackViewController.h"
#include "app/Account/ZOPLoginViewController.h"
#include "app/Account/ZOPMyTexts.h"
#include "app/Account/ZOPWebPage.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"
#include "app/Foundation/ZOPInfoCell.h"
#include "app/Foundation/ZOPStorePage.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/Guard.h"
#include "platform/services/Analytics.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/views/ImageView.h"
#include "platform/ui/views/Screen.h"

using namespace ZOPMyTexts;

namespace {
constexpr double kHeaderHeight = 126.0;
constexpr double kIconTop = 25.0;
}  // namespace

std::string ZOPSettingViewController::versionText(const std::string& version) {
    std::string text = kVersionFormat;
    return text.replace(text.find("%@"), 2, version);
}

const std::vector<std::shared_ptr<ZOPCellItem>>& ZOPSettingViewController::datasource() {
    if (datasource_.empty()) {
        auto guarded = [this](std::function<void()> run) {
            return core::guard(weak_from_this(), [run = std::move(run)](ZOPCellItem&) { run(); });
        };
        datasource_ = {
            ZOPCellItem::itemWithTitle(kFeedback, guarded([this] { feedback(); })),
            ZOPCellItem::itemWithTitle(kCooperation, guarded([this] {
                                           push(ZOPScreenRegistry::shared().makeScreen(
                                               kWebScreen, {{"url", ZOPWebPage::talkPageUrl()}}));
                                       })),
            ZOPCellItem::itemWithTitle(kPraise, guarded([] { ZOPStorePage::open(); })),
            ZOPCellItem::itemWithTitle(texts::serviceContract,
                                       guarded([this] { ZOPAccountForm::pushServiceContract(*this); })),
        };
    }
    return datasource_;
}

void ZOPSettingViewController::viewDidLoad() {
    ZOPBaseTableViewController::viewDidLoad();
    services::Analytics::shared().event(kEventAbout);
    setTitle(kAbout);
    rq_addNavBarBackButton(*this);
    const double width = ui::Screen::bounds().width();
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, width, kHeaderHeight));
    auto icon = std::make_shared<ui::ImageView>(logoImage());
    const ui::Size size = icon->frame().size;
    icon->setFrame(ui::Rect((width - size.width) / 2, kIconTop, size.width, size.height));
    icon->layer().setCornerRadius(12);
    icon->setClipsToBounds(true);
    header->addSubview(icon);
    auto version = std::make_shared<ui::Label>(ui::Rect(0, icon->frame().maxY() + 8, width, 20));
    version->setFont(theme::font(14));
    version->setTextColor(theme::darkText());
    version->setTextAlignment(ui::TextAlignment::Center);
    version->setText(versionText(ZOPSettings::sharedInstance().currentVersion()));
    header->addSubview(version);
    tableView().setTableHeaderView(header);
    tableView().setTableFooterView(std::make_shared<ui::View>());
    tableView().setSeparatorStyle(ui::TableView::SeparatorStyle::None);
    tableView().registerCell(RQIdentifier<ZOPInfoCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPInfoCell>(ui::TableViewCell::Style::Default, identifier);
    });
}

std::int64_t ZOPSettingViewController::numberOfRows(ui::TableView&, std::int64_t) {
    return static_cast<std::int64_t>(datasource().size());
}

std::shared_ptr<ui::TableViewCell> ZOPSettingViewController::cellForRow(ui::TableView& table,
                                                                        const ui::IndexPath& path) {
    auto cell =
        std::static_pointer_cast<ZOPInfoCell>(table.dequeueReusableCell(RQIdentifier<ZOPInfoCell>(), path));
    const auto& item = *datasource().at(static_cast<std::size_t>(path.row));
    cell->setTitle(item.title(), std::nullopt, ZOPCellItem::kAccessoryDisclosureIndicator);
    return cell;
}

void ZOPSettingViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    if (static_cast<std::size_t>(path.row) >= datasource().size()) return;
    const auto item = datasource()[static_cast<std::size_t>(path.row)];
    if (item->action()) item->action()(*item);
}

void ZOPSettingViewController::feedback() {
    if (ZOPSettings::sharedInstance().currentUser()) {
        push(std::make_shared<ZOPFeedbackViewController>());
        return;
    }
    ZOPLoginViewController::login(shared_from_this(), core::guard(weak_from_this(), [this](std::int64_t) {
                                      push(std::make_shared<ZOPFeedbackViewController>());
                                  }));
}

void ZOPSettingViewController::push(const std::shared_ptr<ui::ViewController>& screen) {
    if (auto* navigation = navigationController()) navigation->pushViewController(screen, true);
}
