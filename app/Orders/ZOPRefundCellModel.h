#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One section of the refund form: which it is, its title, its first row's height and what a tap on its row
// does (nothing when empty).
class ZOPRefundCellModel {
  public:
    using TapBlock = std::function<void()>;

    // The sections, by tag.
    static constexpr std::int64_t kItemsTag = 0;
    static constexpr std::int64_t kReasonTag = 1;
    static constexpr std::int64_t kAmountTag = 2;
    static constexpr std::int64_t kExplainTag = 3;

    static std::shared_ptr<ZOPRefundCellModel> cellModelWithTag(std::int64_t tag, std::string sectionTitle,
                                                                double cellHeight, TapBlock tapBlock = {});

    std::int64_t tag = 0;
    std::string sectionTitle;
    double cellHeight = 0;
    TapBlock tapBlock;
};
