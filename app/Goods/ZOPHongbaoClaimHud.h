#pragma once

namespace ui {
class View;
}

// The claim result of a shop's coupon over `view`: the success picture with "领取成功", or the failure
// picture with "领取失败", for kHongbaoClaimedSeconds.
void showHongbaoClaimResult(ui::View& view, bool success);
