#pragma once

#include <cstddef>
#include <string>

namespace ui {
class View;
}

// How a screen reader knows the evidence photos of an order form: each photo by its place among them
// ("凭证 1，共 3 张"), the button that deletes one by that photo ("删除凭证 1"), and a photo added or taken
// away said as it happens, since the photo row changes away from where the focus is.
class ZOPEvidencePhotoReading {
  public:
    static std::string photoName(std::size_t index, std::size_t count);
    static std::string deleteName(std::size_t index);
    static std::string addedText(std::size_t count);
    static std::string removedText(std::size_t index, std::size_t count);

    // Names the view of photo `index` of `count`: read as a button where a tap on it opens the photo, else
    // as a picture the keyboard stops at.
    static void nameOpenable(ui::View& photo, std::size_t index, std::size_t count);
    static void nameShown(ui::View& photo, std::size_t index, std::size_t count);
    static void nameDelete(ui::View& button, std::size_t index);

    // Says that a photo came last of `count`, or that photo `index` left, `count` staying.
    static void announceAdded(std::size_t count);
    static void announceRemoved(std::size_t index, std::size_t count);
};
