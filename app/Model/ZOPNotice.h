#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

class ZOPSteward;

// A community notice.
class ZOPNotice : public ZOPBaseModel<ZOPNotice> {
  public:
    std::int64_t id = 0;
    std::int64_t notice_id = 0;
    std::string type;
    std::string title;
    std::string txts;
    std::int64_t create_time = 0;
    std::shared_ptr<ZOPSteward> steward;
    std::int64_t steward_id = 0;
    std::vector<std::string> images;

    // 0 community notice, 1 official notice, 2 anything else; and the label shown for it.
    std::int64_t noticeType() const;
    std::string typeStr() const;

    QV_JSON_FIELDS(id, notice_id, type, title, txts, create_time, steward, steward_id, images)
};

// The mapper needs every nested model complete wherever this one is read or written.
#include "app/Model/ZOPSteward.h"
