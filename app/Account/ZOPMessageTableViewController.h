#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/Foundation/Widgets/ZOPRefershFooter.h"
#include "app/Foundation/Widgets/ZOPRefreshHeader.h"
#include "app/Foundation/ZOPBaseTableViewController.h"
#include "app/Model/ZOPMessage.h"

// The resident's messages "消息", ten at a time. Every answer to the first page sets the unread number to 0.
// A message with a link goes to the router; one without opens the screen of its type.
class ZOPMessageTableViewController : public ZOPBaseTableViewController {
  public:
    static constexpr std::int64_t kPageSize = 10;

    // The screen a message without a link opens (class name and properties), none for the other types.
    struct Target {
        std::string className;
        nlohmann::json properties;
    };
    static std::optional<Target> targetOf(const ZOPMessage& message);

    const std::vector<ZOPMessage>& datasource() const { return datasource_; }
    std::int64_t page() const { return page_; }
    bool isLoading() const { return isLoading_; }
    ZOPRefershFooter& refreshFooter() const { return *footer_; }

    void viewDidLoad() override;
    void loadData(std::int64_t page);

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override;
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView& table, const ui::IndexPath& path) override;
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override;
    void didSelectRow(ui::TableView& table, const ui::IndexPath& path) override;

  private:
    std::vector<ZOPMessage> datasource_;
    std::int64_t page_ = 0;
    bool isLoading_ = false;
    std::shared_ptr<ZOPRefreshHeader> header_;
    std::shared_ptr<ZOPRefershFooter> footer_;
};
