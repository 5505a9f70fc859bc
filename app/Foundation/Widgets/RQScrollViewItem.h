#pragma once

#include <any>
#include <memory>
#include <string>

#include "platform/ui/drawing/Image.h"

// One entry of a carousel: a ready picture or the address of one, a title, and the owner's own model.
struct RQScrollViewItem {
    std::string title;
    std::string url;
    ui::Image image;
    // The owner's model for this entry; the carousel hands it back untouched.
    std::any userInfo;

    static std::shared_ptr<RQScrollViewItem> itemWithTitle(const std::string& title, const std::string& url,
                                                           const ui::Image& image) {
        auto item = std::make_shared<RQScrollViewItem>();
        item->title = title;
        item->url = url;
        item->image = image;
        return item;
    }
};
