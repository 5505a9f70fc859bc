#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

class ZOPBanner;
class ZOPCategory;
class ZOPTeam;

// One section of a top-category page: its items (topic banners, goods, or the one advertisement), the
// category whose goods it shows (none for topics and the advertisement) and its form.
class ZOPFBIGroupSection {
  public:
    enum Style : std::int64_t { Topics = 1, OnePerRow = 2, TwoPerRow = 3, Advertisement = 4 };
    using Item = std::variant<std::shared_ptr<ZOPBanner>, std::shared_ptr<ZOPTeam>>;

    std::vector<Item> datas;
    std::shared_ptr<ZOPCategory> cate;
    std::int64_t style = TwoPerRow;

    std::int64_t count() const { return static_cast<std::int64_t>(datas.size()); }
    // The item at `row` of the asked kind; none outside the items or of the other kind.
    std::shared_ptr<ZOPBanner> banner(std::int64_t row) const { return at<ZOPBanner>(row); }
    std::shared_ptr<ZOPTeam> team(std::int64_t row) const { return at<ZOPTeam>(row); }
    bool showsGoods() const { return style == OnePerRow || style == TwoPerRow; }

  private:
    template <class Model>
    std::shared_ptr<Model> at(std::int64_t row) const {
        if (row < 0 || row >= count()) return nullptr;
        const auto* item = std::get_if<std::shared_ptr<Model>>(&datas[static_cast<std::size_t>(row)]);
        return item ? *item : nullptr;
    }
};
