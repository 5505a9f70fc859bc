#pragma once

#include <optional>

#include <cstdint>
#include <string>

#include "platform/ui/lists/TableView.h"

// Kinds of empty list; any other value stands for a load error.
using RQEmptyPlaceholderType = std::int64_t;
enum : RQEmptyPlaceholderType {
    kRQEmptyGeneral = 0,
    kRQEmptyOrders = 1,
    kRQEmptyMessages = 2,
    kRQEmptyRedEnvelopes = 3,
    kRQEmptyParcels = 4,
    kRQEmptyCart = 5,
    kRQEmptySearch = 6,
    kRQEmptyError = 7,
};

struct RQEmptyPlaceholderLook {
    const char* imageName;
    const char* defaultText;
};

// The picture and default sentence of a kind of empty list.
RQEmptyPlaceholderLook rq_emptyPlaceholderLook(RQEmptyPlaceholderType type);

// Makes a new placeholder of the kind the table's footer, as high as the table below its header view. The
// sentence is `message`, or the kind's default when `message` is "".
void rq_checkEmptyWithType(ui::TableView& table, RQEmptyPlaceholderType type, const std::string& message);
// An empty plain footer in place of the placeholder (no separators below the last row).
void rq_removeEmptyView(ui::TableView& table);
// After a page load: no placeholder while the list has rows; else the error placeholder with the error's text
// when the load failed, or the kind's placeholder with `message`.
void rq_checkEmpty(ui::TableView& table, bool hasRows, const std::optional<std::string>& errorText,
                   RQEmptyPlaceholderType type, const std::string& message);
