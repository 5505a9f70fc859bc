#pragma once

#include <string>

#include "platform/ui/drawing/Image.h"
#include "platform/ui/views/ImageView.h"

// Shows the picture at `url` in the image view, through the remote-image loader, fetching again a URL that
// failed before. The placeholder shows until the picture arrives and stays when it cannot be had. A new call
// on the same view replaces the earlier load.
void rq_setImageWithURL(ui::ImageView& view, const std::string& url, const ui::Image& placeholder);
void rq_setImageWithURL(ui::ImageView& view, const std::string& url);
