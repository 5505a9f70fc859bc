#include <gtest/gtest.h>

#include <memory>

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "platform/core/RunLoop.h"

namespace {

TEST(RemoteImages, PlaceholderShowsAndStaysWhenThePictureCannotBeHad) {
    core::RunLoop::main().runUntilIdle(5);
    auto view = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 80, 80));
    const ui::Image placeholder = ui::Image::solid(ui::Color::gray(), ui::Size(8, 8));
    view->setImage(ui::Image::solid(ui::Color::red(), ui::Size(8, 8)));
    rq_setImageWithURL(*view, "not a picture address", placeholder);
    EXPECT_EQ(view->image(), placeholder);
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(view->image(), placeholder);
    rq_setImageWithURL(*view, "");
    EXPECT_TRUE(view->image().isEmpty()) << "no placeholder: the old picture goes";
}

}  // namespace
