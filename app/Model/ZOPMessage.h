/*
 * Carries one user message between JSON and typed members; what the server leaves out stays 0 or
 * empty.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Model/ZOPBaseModel.h"

// A message to the user.
class ZOPMessage : public ZOPBaseModel<ZOPMessage> {
  public:
    std::int64_t id = 0;
    std::int64_t to_user_id = 0;
    std::string title;
    std::string content;
    std::int64_t create_time = 0;
    // Declared as text, so a numeric type such as 3 is stored as "3".
    std::string type;
    std::string state;
    std::int64_t order_id = 0;
    std::int64_t unread = 0;
    std::string url;

    QV_JSON_FIELDS(id, to_user_id, title, content, create_time, type, state, order_id, unread, url)
};
