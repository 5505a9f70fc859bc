#pragma once

#include <memory>

#include "app/Goods/ZOPTeamCellDelegate.h"

class ZOPTeam;

// What every row of the item pages shares beside its typed cell base: the page it reports to, held weakly.
// The page makes itself the delegate of each row it hands to its table.
class ZOPTeamBaseCell {
  public:
    virtual ~ZOPTeamBaseCell() = default;

    std::shared_ptr<ZOPTeamCellDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<ZOPTeamCellDelegate> delegate) { delegate_ = std::move(delegate); }

    // The item a row shows; an empty one while the page has none yet.
    static const ZOPTeam& itemOf(const std::shared_ptr<ZOPTeam>& team);

  private:
    std::weak_ptr<ZOPTeamCellDelegate> delegate_;
};
