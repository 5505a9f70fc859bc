#pragma once

#include <string>
#include <vector>

namespace ui {
class Window;
}

namespace qvtest {

// The controls on the window that a screen reader cannot read by what they say or do: each control a person
// can press and sees now (not under a bar or a pop-up) whose name is empty or is the file name of its
// picture, described by its class, place and name. Empty when every control is named.
std::vector<std::string> unnamedControls(ui::Window& window);

}  // namespace qvtest
