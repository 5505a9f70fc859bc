/*
 * Keeps a process-wide list of titles by content view address, each with a weak pointer that tells
 * whether the view still lives.
 */
#include "platform/host/reading/FormScreens.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/ui/views/View.h"

namespace host {

namespace {

struct Form {
    const ui::View* content;
    std::weak_ptr<const ui::View> alive;
    std::string title;
};

std::vector<Form>& forms() {
    static std::vector<Form> all;
    return all;
}

}  // namespace

void FormScreens::mark(const ui::View& content, std::string title) {
    auto& all = forms();
    // The view's own entry goes too, so marking again replaces its title and an empty title
    // removes it.
    std::erase_if(all, [&](const Form& form) { return form.alive.expired() || form.content == &content; });
    if (!title.empty()) all.push_back({&content, content.weak_from_this(), std::move(title)});
}

const std::string* FormScreens::titleOf(const ui::View& view) {
    for (const Form& form : forms()) {
        // The pointer leads into the list, so it holds only until the next mark.
        if (form.content == &view && !form.alive.expired()) return &form.title;
    }
    return nullptr;
}

}  // namespace host
