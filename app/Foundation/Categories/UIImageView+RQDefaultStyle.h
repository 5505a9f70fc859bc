#pragma once

#include <memory>

#include "platform/ui/views/ImageView.h"

// An image view with the frame that fills it with its picture (aspect fill) and clips to its bounds.
std::shared_ptr<ui::ImageView> rq_imageViewWithFrame(const ui::Rect& frame);
