#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/geometry/Rect.h"

namespace ui::detail {

// One accessibility object of what a view shows by other means (a web page, as the browser engine offers it).
struct EmbeddedObject {
    static constexpr std::size_t kNoParent = SIZE_MAX;

    // The maker's own id: the same object has the same id from one snapshot to the next.
    std::uint32_t id = 0;
    // The desktop's accessibility role and states (QAccessible::Role, QAccessible::State bit for bit).
    int role = 0;
    std::uint64_t states = 0;
    std::string name;
    std::string value;
    std::string description;
    // Where it lies in the view, in points from the view's top left.
    Rect rect;
    // What it can be asked to do, by the desktop's action names.
    std::vector<std::string> actions;
    // Indexes in the snapshot.
    std::vector<std::size_t> children;
    std::size_t parent = kNoParent;

    bool operator==(const EmbeddedObject&) const = default;
};

// What such a view shows, read at one moment: its objects in tree order (each before what it holds), the
// root first.
class EmbeddedContent {
  public:
    EmbeddedContent() = default;

    // The objects in tree order, each followed by as many subtrees as `childCounts` (one number an object)
    // gives it; none when the counts do not make one tree.
    static std::optional<EmbeddedContent> fromTreeOrder(std::vector<EmbeddedObject> objects,
                                                        const std::vector<std::size_t>& childCounts) {
        if (objects.size() != childCounts.size()) return std::nullopt;
        EmbeddedContent content;
        // The objects still waiting for what they hold, innermost last, with how many more they take.
        std::vector<std::pair<std::size_t, std::size_t>> open;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            while (!open.empty() && open.back().second == 0) open.pop_back();
            if (i > 0 && open.empty()) return std::nullopt;  // a second root
            objects[i].children.clear();
            objects[i].parent = EmbeddedObject::kNoParent;
            if (!open.empty()) {
                objects[i].parent = open.back().first;
                objects[open.back().first].children.push_back(i);
                --open.back().second;
            }
            open.emplace_back(i, childCounts[i]);
            if (!content.byId_.emplace(objects[i].id, i).second) return std::nullopt;  // an id twice
        }
        for (const auto& [index, left] : open) {
            if (left != 0) return std::nullopt;
        }
        content.objects_ = std::move(objects);
        return content;
    }

    const std::vector<EmbeddedObject>& objects() const { return objects_; }
    bool empty() const { return objects_.empty(); }
    const EmbeddedObject* root() const { return objects_.empty() ? nullptr : &objects_.front(); }
    // The object of the maker's id; null when the snapshot has none.
    const EmbeddedObject* find(std::uint32_t id) const {
        const auto found = byId_.find(id);
        return found == byId_.end() ? nullptr : &objects_[found->second];
    }
    const EmbeddedObject& at(std::size_t index) const { return objects_[index]; }

    bool operator==(const EmbeddedContent& other) const { return objects_ == other.objects_; }

  private:
    std::vector<EmbeddedObject> objects_;
    std::unordered_map<std::uint32_t, std::size_t> byId_;
};

// A view that shows what another part draws by its own means offers that part's accessibility objects: the
// window's tree holds them inside the view's object, and their actions come back to the view.
class EmbedsContent {
  public:
    virtual ~EmbedsContent() = default;
    virtual const EmbeddedContent& embeddedContent() const = 0;
    // Does `action` (a desktop action name the object offers) to the object of `id`.
    virtual void actOnEmbedded(std::uint32_t id, const std::string& action) = 0;
    // Presses the object of `id` as a finger would, at its middle.
    virtual void pressEmbedded(std::uint32_t id) = 0;
    // The line of the root's text (EmbeddedText) where a reader's caret stands: the arrows move it line by
    // line while the content has the keyboard.
    virtual std::size_t embeddedCaretLine() const { return 0; }
};

}  // namespace ui::detail
