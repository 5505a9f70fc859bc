#pragma once

#include <any>
#include <memory>
#include <optional>
#include <vector>

#include "app/Home/ZOPHomeLocationViewDelegate.h"
#include "app/Model/ZOPExpress.h"
#include "app/Model/ZOPPoi.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/GestureRecognizer.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/views/View.h"

// The drop-down the home tab opens under its title: a dimmed full-screen overlay with a card listing the
// resident's delivery addresses, the one at the current point first and marked, or, when none lies there, the
// point itself inviting to complete an address; at most three rows show, more scroll. Every choice goes to
// the delegate and closes the drop-down, as does a tap outside the card.
class ZOPHomeLocationView : public ui::View,
                            public ui::TableViewDataSource,
                            public ui::TableViewDelegate,
                            public ui::GestureRecognizerDelegate {
  public:
    static constexpr const char* kHint = "选择一个收货地址，以匹配您的服务范围";
    static constexpr const char* kSelectNewText = "选择新地址";
    static constexpr const char* kPinImage = "home_location";
    static constexpr double kCardBaseHeight = 128;
    static constexpr double kAnimationSeconds = 0.2;
    static constexpr std::size_t kVisibleRows = 3;

    explicit ZOPHomeLocationView(ZOPHomeLocationViewDelegate* delegate);
    ~ZOPHomeLocationView() override;

    // Keeps a copy of the addresses, chooses the rows and sizes the card.
    void setExpressArray(const std::vector<ZOPExpress>& expresses);
    // Slides the card down; the caller has added the view to its own.
    void show();
    // Slides the card up, then takes the view away.
    void removeFromSuperview() override;
    // The escape gesture (Escape on the desktop) closes it as a tap outside the card does.
    bool accessibilityPerformEscape() override;

    // The rows: ZOPExpress or, first, the current ZOPPoi.
    const std::vector<std::any>& expressArray() const { return expressArray_; }
    const std::optional<ZOPPoi>& poi() const { return poi_; }
    const std::optional<ZOPExpress>& currentExpress() const { return currentExpress_; }
    ui::View& backgroudV() const { return *backgroudV_; }
    ui::View& locationView() const { return *locationView_; }
    ui::View& headView() const { return *headView_; }
    ui::TableView& tableView() const { return *tableView_; }
    ui::Button& selectAdressBtn() const { return *selectAdressBtn_; }

    std::int64_t numberOfRows(ui::TableView&, std::int64_t section) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView&, const ui::IndexPath& path) override;
    bool gestureRecognizerShouldReceiveTouch(ui::GestureRecognizer&, const ui::Touch& touch) override;

  private:
    void buildContent();
    void selectNewPoi();
    bool isCurrent(std::size_t row) const;

    ZOPHomeLocationViewDelegate* delegate_;
    std::vector<std::any> expressArray_;
    std::optional<ZOPPoi> poi_;
    std::optional<ZOPExpress> currentExpress_;
    std::size_t currentRow_ = SIZE_MAX;
    bool closing_ = false;
    std::shared_ptr<ui::View> backgroudV_;
    std::shared_ptr<ui::View> locationView_;
    std::shared_ptr<ui::View> headView_;
    std::shared_ptr<ui::TableView> tableView_;
    std::shared_ptr<ui::Button> selectAdressBtn_;
};
