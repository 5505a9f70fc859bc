#include "app/Orders/ZOPRefundCellModel.h"

std::shared_ptr<ZOPRefundCellModel> ZOPRefundCellModel::cellModelWithTag(std::int64_t tag,
                                                                         std::string sectionTitle,
                                                                         double cellHeight,
                                                                         TapBlock tapBlock) {
    auto model = std::make_shared<ZOPRefundCellModel>();
    model->tag = tag;
    model->sectionTitle = std::move(sectionTitle);
    model->cellHeight = cellHeight;
    model->tapBlock = std::move(tapBlock);
    return model;
}
