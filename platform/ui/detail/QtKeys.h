#pragma once

#include <Qt>
#include <array>
#include <utility>

#include "platform/ui/views/KeyPress.h"

namespace ui::detail {

// The desktop toolkit's codes of the keys that move or edit rather than type, each with the key it is to the
// program. Enter is Return too, and Shift+Tab comes as a key of its own; where two codes are one key, the
// first is the one the toolkit gives that key.
inline constexpr std::array<std::pair<int, ui::KeyPress::Key>, 14> kQtKeys = {{
    {Qt::Key_Return, ui::KeyPress::Key::Return},
    {Qt::Key_Enter, ui::KeyPress::Key::Return},
    {Qt::Key_Tab, ui::KeyPress::Key::Tab},
    {Qt::Key_Backtab, ui::KeyPress::Key::Tab},
    {Qt::Key_Backspace, ui::KeyPress::Key::Backspace},
    {Qt::Key_Delete, ui::KeyPress::Key::Delete},
    {Qt::Key_Left, ui::KeyPress::Key::Left},
    {Qt::Key_Right, ui::KeyPress::Key::Right},
    {Qt::Key_Up, ui::KeyPress::Key::Up},
    {Qt::Key_Down, ui::KeyPress::Key::Down},
    {Qt::Key_Home, ui::KeyPress::Key::Home},
    {Qt::Key_End, ui::KeyPress::Key::End},
    {Qt::Key_PageUp, ui::KeyPress::Key::PageUp},
    {Qt::Key_PageDown, ui::KeyPress::Key::PageDown},
}};

}  // namespace ui::detail
