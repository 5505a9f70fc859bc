/*
 * Builds the spoken Chinese texts for evidence photos and hands them to the accessibility layer.
 * The text functions build on numbered(), so labels and announcements give a photo the same
 * number; the name and announce functions only pass those texts on. No state is kept, so the
 * caller supplies the current index and count each time.
 */
#include "app/Orders/ZOPEvidencePhotoReading.h"

#include "platform/ui/views/Accessibility.h"

namespace {

constexpr const char* kPhoto = "凭证 ";
constexpr const char* kDelete = "删除";
constexpr const char* kAdded = "已添加";
constexpr const char* kRemoved = "已移除";

// Places are counted from 1, as the resident counts them.
std::string numbered(std::size_t index) {
    // Index 0 gives "凭证 1".
    return kPhoto + std::to_string(index + 1);
}

}  // namespace

std::string ZOPEvidencePhotoReading::photoName(std::size_t index, std::size_t count) {
    return numbered(index) + "，共 " + std::to_string(count) + " 张";
}

std::string ZOPEvidencePhotoReading::deleteName(std::size_t index) {
    return kDelete + numbered(index);
}

std::string ZOPEvidencePhotoReading::addedText(std::size_t count) {
    // The newest photo is the last one, so its index is count - 1. The count is unsigned and 0
    // would wrap round, so it must be at least 1; announceAdded() checks this before calling.
    return kAdded + photoName(count - 1, count);
}

std::string ZOPEvidencePhotoReading::removedText(std::size_t index, std::size_t count) {
    // `count` is what remains after the removal, while `index` is the place the photo had before
    // it: index 0 with 2 left reads "已移除凭证 1，剩 2 张".
    return kRemoved + numbered(index) + "，剩 " + std::to_string(count) + " 张";
}

void ZOPEvidencePhotoReading::nameOpenable(ui::View& photo, std::size_t index, std::size_t count) {
    ui::setAccessibilityLabel(photo, photoName(index, count));
    ui::setAccessibilityTraits(photo, ui::AccessibilityTraitButton);
}

void ZOPEvidencePhotoReading::nameShown(ui::View& photo, std::size_t index, std::size_t count) {
    ui::setAccessibilityLabel(photo, photoName(index, count));
    ui::setAccessibilityTraits(photo, ui::AccessibilityTraitSummaryElement);
}

void ZOPEvidencePhotoReading::nameDelete(ui::View& button, std::size_t index) {
    ui::setAccessibilityLabel(button, deleteName(index));
}

void ZOPEvidencePhotoReading::announceAdded(std::size_t count) {
    if (count > 0) ui::accessibilityAnnounce(addedText(count));
}

void ZOPEvidencePhotoReading::announceRemoved(std::size_t index, std::size_t count) {
    ui::accessibilityAnnounce(removedText(index, count));
}
