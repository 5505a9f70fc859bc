#include "app/Account/ZOPUserViewController.h"
#include "app/Account/Public/ZOPWXAuthorization.h"

#include "app/Account/ZOPMyTexts.h"
#include "app/Account/ZOPReSetPasswardViewController.h"
#include "app/Account/ZOPUserAvatarCell.h"
#include "app/Foundation/Categories/UIImage+EX.h"
#include "app/Foundation/Categories/UIView+HUD.h"
#include "app/Foundation/Categories/UIView+RQIdentifier.h"
#include "app/Foundation/Categories/UIViewController+RQDefaultStyle.h"
#include "app/Foundation/LWPrivacyUtils.h"
#include "app/Foundation/ZOPOneFieldViewController.h"
#include "app/Foundation/ZOPSelectViewController.h"
#include "app/Foundation/ZOPTexts.h"
#include "app/Foundation/ZOPTheme.h"
#include "app/Foundation/ZOPTwoLabelCell.h"
#include "app/Foundation/ZOPTwoLabelMoreCell.h"
#include "app/Manager/ZOPNetAPIManager.h"
#include "app/Manager/ZOPSettings.h"
#include "platform/core/Guard.h"
#include "platform/core/NotificationCenter.h"
#include "platform/net/WebImage.h"
#include "platform/services/Analytics.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/controllers/NavigationController.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/AlertView.h"
#include "platform/ui/views/Screen.h"
#include "platform/ui/views/Window.h"

using namespace ZOPMyTexts;

namespace {

constexpr double kButtonHeight = 50.0;

ZOPUserViewController::Upload& uploadOverride() {
    static ZOPUserViewController::Upload upload;
    return upload;
}

ZOPUser currentUser() {
    return ZOPSettings::sharedInstance().currentUser().value_or(ZOPUser());
}

}  // namespace

ZOPUserViewController::~ZOPUserViewController() = default;

void ZOPUserViewController::setUploadForTesting(Upload upload) {
    uploadOverride() = std::move(upload);
}

std::string ZOPUserViewController::genderText(const std::string& gender) {
    if (gender == kMaleCode) return kMale;
    if (gender == kFemaleCode) return kFemale;
    return {};
}

void ZOPUserViewController::viewDidLoad() {
    ZOPBaseViewController::viewDidLoad();
    services::Analytics::shared().event(kEventProfile);
    setTitle(kProfileTitle);
    rq_addNavBarBackButton(*this);
    userImage_ = ui::Image::named(kDefaultAvatar);

    tableView_ = std::make_shared<ui::TableView>(view()->bounds(), ui::TableView::Style::Grouped);
    tableView_->setBackgroundColor(theme::background());
    tableView_->setSeparatorColor(theme::hairline());
    tableView_->setDelegate(this);
    tableView_->setDataSource(this);
    tableView_->setTableFooterView(
        std::make_shared<ui::View>(ui::Rect(0, 0, view()->bounds().width(), kButtonHeight)));
    tableView_->registerCell(RQIdentifier<ZOPTwoLabelMoreCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPTwoLabelMoreCell>(ui::TableViewCell::Style::Default, identifier);
    });
    tableView_->registerCell(RQIdentifier<ZOPTwoLabelCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPTwoLabelCell>(ui::TableViewCell::Style::Default, identifier);
    });
    tableView_->registerCell(RQIdentifier<ZOPUserAvatarCell>(), [](const std::string& identifier) {
        return std::make_shared<ZOPUserAvatarCell>(identifier);
    });
    view()->addSubview(tableView_);

    bottomButton_ = std::make_shared<ui::Button>(ui::Rect(0, 0, ui::Screen::bounds().width(), kButtonHeight));
    bottomButton_->setTitle(std::string(kSwitchAccount));
    bottomButton_->titleLabel().setFont(theme::boldFont(17));
    bottomButton_->setTitleColor(ui::Color::white());
    bottomButton_->setBackgroundImage(createImageWithColor(theme::signOutRed()));
    bottomButton_->addAction(ui::TouchUpInside,
                             core::guard(weak_from_this(), [this](ui::Control&) { logout(); }));
    view()->addSubview(bottomButton_);

    bag().add(core::NotificationCenter::defaultCenter().addObserver(
        ZOPSettings::kSignInNotify, core::guard(weak_from_this(), [this](auto&&...) { reloadRows(); })));
}

void ZOPUserViewController::viewWillAppear(bool animated) {
    ZOPBaseViewController::viewWillAppear(animated);
    reloadRows();
}

void ZOPUserViewController::viewDidLayoutSubviews() {
    ZOPBaseViewController::viewDidLayoutSubviews();
    const ui::Rect bounds = view()->bounds();
    tableView_->setFrame(bounds);
    bottomButton_->setFrame(ui::Rect(0, bounds.maxY() - kButtonHeight, bounds.width(), kButtonHeight));
}

std::shared_ptr<ZOPCellItem> ZOPUserViewController::item(const char* title, std::string detail,
                                                         std::function<void()> action) {
    ZOPCellItem::Action run;
    if (action) run = core::guard(weak_from_this(), [action = std::move(action)](ZOPCellItem&) { action(); });
    return ZOPCellItem::itemWithTitleDetail(title, std::move(detail), std::move(run));
}

void ZOPUserViewController::reloadRows() {
    const ZOPUser user = currentUser();
    const bool bound = !user.openid_app.empty();
    datasource_ = {
        {item(kAvatar, user.avatar, [this] { setAvatar(); }),
         item(kName, user.realname.value_or(""), [this] { setName(); }),
         item(kGender, genderText(user.gender), [this] { setMale(); })},
        {item(kMobile, user.mobile, {}), item(
                                             kWeChat, bound ? user.nickname : std::string(kNotBound),
                                             bound ? std::function<void()>() : [this] { wxchart(); })},
        {item(kPassword, kChange, [this] { changePassword(); })},
    };
    tableView_->reloadData();
}

std::int64_t ZOPUserViewController::numberOfSections(ui::TableView&) {
    return static_cast<std::int64_t>(datasource_.size());
}

std::int64_t ZOPUserViewController::numberOfRows(ui::TableView&, std::int64_t section) {
    return static_cast<std::int64_t>(datasource_.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<ui::TableViewCell> ZOPUserViewController::cellForRow(ui::TableView& table,
                                                                     const ui::IndexPath& path) {
    const ZOPCellItem& row =
        *datasource_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    if (path.section == 0 && path.row == 0) {
        auto cell = std::static_pointer_cast<ZOPUserAvatarCell>(
            table.dequeueReusableCell(RQIdentifier<ZOPUserAvatarCell>(), path));
        cell->setAvatar(row.title(), row.detail(), userImage_);
        return cell;
    }
    if (!row.action()) {
        auto cell = std::static_pointer_cast<ZOPTwoLabelCell>(
            table.dequeueReusableCell(RQIdentifier<ZOPTwoLabelCell>(), path));
        cell->leftLabel().setText(row.title());
        cell->rightLabel().setText(row.detail());
        return cell;
    }
    auto cell = std::static_pointer_cast<ZOPTwoLabelMoreCell>(
        table.dequeueReusableCell(RQIdentifier<ZOPTwoLabelMoreCell>(), path));
    cell->leftLabel().setText(row.title());
    cell->rightLabel().setText(row.detail());
    cell->rightLabel().setTextColor(row.detail() == kNotBound ? theme::barYellow() : theme::greyText());
    return cell;
}

std::optional<double> ZOPUserViewController::heightForRow(ui::TableView&, const ui::IndexPath& path) {
    if (path.section == 0) return path.row == 0 ? ZOPUserAvatarCell::kHeight : 48.0;
    return ZOPTwoLabelMoreCell::RQCellHeight();
}

std::shared_ptr<ui::View> ZOPUserViewController::viewForHeader(ui::TableView& table, std::int64_t section) {
    auto header = std::make_shared<ui::View>(ui::Rect(0, 0, table.bounds().width(), 30));
    auto label = std::make_shared<ui::Label>(ui::Rect(10, 4, 200, 22));
    label->setFont(theme::font(13));
    label->setTextColor(theme::greyText());
    label->setText(section == 0 ? kProfileSection : section == 1 ? kBindingSection : kSecuritySection);
    header->addSubview(label);
    return header;
}

std::optional<ui::IndexPath> ZOPUserViewController::willSelectRow(ui::TableView&, const ui::IndexPath& path) {
    const auto& row =
        datasource_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    if (!row->action()) return std::nullopt;
    return path;
}

void ZOPUserViewController::didSelectRow(ui::TableView& table, const ui::IndexPath& path) {
    table.deselectRow(path, true);
    const auto row =
        datasource_.at(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row));
    if (row->action()) row->action()(*row);
}

// --- Avatar ---

void ZOPUserViewController::setAvatar() {
    auto sheet = std::make_shared<ui::ActionSheet>("", texts::cancel);
    sheet->addButton(texts::takePhoto, core::guard(weak_from_this(), [this] { pickAvatar(true); }));
    sheet->addButton(texts::pickFromAlbum, core::guard(weak_from_this(), [this] { pickAvatar(false); }));
    sheet->showInView(ui::Window::keyWindow());
}

void ZOPUserViewController::pickAvatar(bool camera) {
    auto open = core::guard(weak_from_this(), [this, camera](bool granted) {
        if (!granted) return;
        services::ImagePicker::shared().pickImage(
            camera ? services::ImageSource::Camera : services::ImageSource::PhotoLibrary,
            core::guard(weak_from_this(),
                        [this](const std::optional<std::string>& bytes) {
                            if (bytes) pickedAvatar(ui::Image::fromData(*bytes));
                        }),
            true);
    });
    if (camera) {
        LWPrivacyUtils::requestCameraPermission(std::move(open), true);
    } else {
        LWPrivacyUtils::requestPhotoPermission(std::move(open), true);
    }
}

void ZOPUserViewController::pickedAvatar(const ui::Image& image) {
    // The new picture shows at once, while it travels.
    userImage_ = image;
    tableView_->reloadData();
    auto answer = core::guard(
        weak_from_this(), [this, image](const nlohmann::json& result, const std::optional<ZOPError>& error) {
            uploaded(image, result, error);
        });
    const Upload& upload = uploadOverride();
    bag().add(upload ? upload(image, std::move(answer))
                     : RQNetAPIClient::sharedJsonClient().uploadImage(image, std::move(answer)));
}

void ZOPUserViewController::uploaded(const ui::Image& image, const nlohmann::json& answer,
                                     const std::optional<ZOPError>& error) {
    if (error) {
        hudPostError(*view(), error->message());
        return;
    }
    const nlohmann::json data = answer.value("data", nlohmann::json());
    const std::string address = data.is_string() ? data.get<std::string>() : std::string();
    if (address.empty()) {
        hudPostError(*view(), answer.value("msg", std::string()));
        return;
    }
    net::WebImage::storeImage(image, address);
    const ZOPUser user = currentUser();
    bag().add(ZOPNetAPIManager::sharedManager().updateuserWithRealname(
        user.realname.value_or(""), address, user.gender, user.community_id,
        core::guard(weak_from_this(),
                    [this](const std::optional<ZOPUser>&, const ZOPNetAPIManager::Error& failed) {
                        if (failed) {
                            hudPostError(*view(), failed->message());
                            return;
                        }
                        reloadRows();
                        hudPostMessage(*view(), std::optional<std::string>(kAvatarUpdated));
                    })));
}

// --- Name and gender ---

void ZOPUserViewController::updateUser(const std::string& realname, const std::string& avatar,
                                       const std::string& gender, std::function<void(bool saved)> done) {
    bag().add(ZOPNetAPIManager::sharedManager().updateuserWithRealname(
        realname, avatar, gender, currentUser().community_id,
        core::guard(weak_from_this(), [this, done = std::move(done)](const std::optional<ZOPUser>&,
                                                                     const ZOPNetAPIManager::Error& error) {
            reloadRows();
            if (done) done(!error);
        })));
}

void ZOPUserViewController::setName() {
    auto field = std::make_shared<ZOPOneFieldViewController>();
    field->setTitle(kNameTitle);
    field->setMaxLength(kNameLimit);
    field->setText(currentUser().realname.value_or(""));
    field->setPlacehoder(kNamePlaceholder);
    field->setResult(core::guard(weak_from_this(), [this](const std::string& name) {
        const ZOPUser user = currentUser();
        if (name == user.realname.value_or("")) return;
        updateUser(name, user.avatar, user.gender, {});
    }));
    navigationController()->pushViewController(field, true);
}

void ZOPUserViewController::setMale() {
    auto select = std::make_shared<ZOPSelectViewController>();
    select->setTitle(kGenderTitle);
    select->setDatasource({kMale, kFemale});
    const std::string gender = currentUser().gender;
    if (gender == kMaleCode) select->setCurrentIndexPath(ui::IndexPath{0, 0});
    if (gender == kFemaleCode) select->setCurrentIndexPath(ui::IndexPath{0, 1});
    select->setResult(core::guard(weak_from_this(), [this](const ui::IndexPath& path, const std::string&) {
        const std::string chosen = path.row == 0 ? kMaleCode : kFemaleCode;
        const ZOPUser user = currentUser();
        if (chosen == user.gender) return;
        updateUser(user.realname.value_or(""), user.avatar, chosen, {});
    }));
    navigationController()->pushViewController(select, true);
}

// --- Binding, password, sign-out ---

void ZOPUserViewController::wxchart() {
    // The same request as the WeChat login sheet, with its own one-time state.
    ZOPWXAuthorization::shared().sendAuthRequest();
}

void ZOPUserViewController::changePassword() {
    auto alert = std::make_shared<ui::AlertView>(kPasswordAlertTitle, kPasswordAlertMessage, texts::cancel);
    alert->addButton(texts::ok, core::guard(weak_from_this(), [this] {
                         navigationController()->pushViewController(
                             std::make_shared<ZOPReSetPasswardViewController>(), true);
                     }));
    alert->show();
}

void ZOPUserViewController::logout() {
    auto alert = std::make_shared<ui::AlertView>("", kSignOutMessage, texts::cancel);
    alert->addButton(texts::ok, [] {
        RQNetAPIClient::sharedJsonClient().setHeader("token", "");
        ZOPSettings::sharedInstance().setCurrentUser(std::nullopt);
    });
    alert->show();
}
