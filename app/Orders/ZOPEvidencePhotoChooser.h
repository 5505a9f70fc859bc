#pragma once

#include <cstddef>
#include <functional>

#include "platform/ui/controllers/ViewController.h"
#include "platform/ui/drawing/Image.h"

// How an order form asks for one more evidence photo: editing ends; with three photos already there the error
// HUD "最多上传3张图片" and nothing else; otherwise an action sheet over the key window offers the camera and
// the album, the permission of the chosen source is checked (the go-to-settings alert when refused, and no
// picker), and the image picker opens on that source. The picked photo (unedited) reaches `picked`; a
// cancelled pick changes nothing.
class ZOPEvidencePhotoChooser {
  public:
    using Picked = std::function<void(const ui::Image& image)>;

    static constexpr const char* kTooManyText = "最多上传3张图片";

    // `picked` should hold the form weakly.
    static void choose(ui::ViewController& form, std::size_t photoCount, Picked picked);
    // Permission, then the picker on the camera or the album.
    static void takePhotoWithSourceType(bool camera, Picked picked);
};
