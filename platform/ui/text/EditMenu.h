#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/views/View.h"

namespace ui {

class TextInput;

// The edit menu over a text input: a dark strip of the commands that apply now (选择 and 全选 where there is
// text and nothing is selected, 剪切 and 复制 where a selection may be copied, 粘贴 where the clipboard holds
// text, and 全选 last while part of the text is selected), shown above the input (below it at the window's
// top). A command runs on the input and closes the menu; a touch anywhere else closes it. A long press in an
// input or a right click on it shows it.
class EditMenu : public View {
  public:
    static constexpr const char* kSelect = "选择";
    static constexpr const char* kSelectAll = "全选";
    static constexpr const char* kCut = "剪切";
    static constexpr const char* kCopy = "复制";
    static constexpr const char* kPaste = "粘贴";

    // The commands the menu offers for `input` now.
    static std::vector<std::string> commandsFor(const TextInput& input);
    // Shows the menu for `input` (a text field or text view in a window), which becomes first responder
    // first; null when it cannot take the focus or no command applies. One menu shows at a time.
    static std::shared_ptr<EditMenu> showFor(View& input);
    // The menu on screen, if any.
    static std::shared_ptr<EditMenu> visibleMenu();
    // Runs a command on the input, as a press of its button does, and closes the menu; false when the menu
    // offers no such command.
    bool perform(const std::string& command);
    void dismiss();

    void touchesEnded(const TouchList& touches, const Event& event) override;

  private:
    EditMenu(View& input, std::vector<std::string> commands);

    std::weak_ptr<View> input_;
    std::vector<std::string> commands_;
};

}  // namespace ui
