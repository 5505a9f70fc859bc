/*
 * Checks how an image view is filled from a URL: the placeholder appears at once and stays if
 * loading fails, and a cached picture is decoded once and shared between views. The tests use the
 * shared main run loop and image cache, so they drain the one and tidy the other.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/Foundation/Categories/UIImageView+SDRetryField.h"
#include "platform/core/RunLoop.h"
#include "platform/net/ImageCache.h"

namespace {

TEST(RemoteImages, PlaceholderShowsAndStaysWhenThePictureCannotBeHad) {
    core::RunLoop::main().runUntilIdle(5);
    auto view = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 80, 80));
    const ui::Image placeholder = ui::Image::solid(ui::Color::gray(), ui::Size(8, 8));
    // Starting with a red picture proves that the placeholder really replaces something.
    view->setImage(ui::Image::solid(ui::Color::red(), ui::Size(8, 8)));
    rq_setImageWithURL(*view, "not a picture address", placeholder);
    EXPECT_EQ(view->image(), placeholder);
    core::RunLoop::main().runUntilIdle(5);
    EXPECT_EQ(view->image(), placeholder);
    rq_setImageWithURL(*view, "");
    EXPECT_TRUE(view->image().isEmpty()) << "no placeholder: the old picture goes";
}

TEST(RemoteImages, ViewsShowingOnePictureShareItsPixels) {
    const std::string url = "https://pictures.example/shared@2x.png";
    net::ImageCache::shared().store(url, ui::Image::solid(ui::Color::red(), ui::Size(40, 20)).pngData(),
                                    false);
    auto first = std::make_shared<ui::ImageView>(ui::Rect(0, 0, 40, 20));
    auto second = std::make_shared<ui::ImageView>(ui::Rect(0, 40, 40, 20));
    rq_setImageWithURL(*first, url);
    rq_setImageWithURL(*second, url);
    // The run loop is not turned after the two calls, so a cached picture must be set before they
    // return.
    ASSERT_FALSE(first->image().isEmpty());
    EXPECT_EQ(first->image().size(), ui::Size(40, 20)) << "a picture named @2x is drawn at 2 pixels a point";
    EXPECT_EQ(first->image(), second->image()) << "one decoded copy, not one per view";
    net::ImageCache::shared().remove(url);
}

}  // namespace
