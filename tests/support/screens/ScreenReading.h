#pragma once

#include <string>
#include <vector>

namespace ui {
class View;
class Window;
}  // namespace ui

namespace qvtest {

// The controls on the window that a screen reader cannot read by what they say or do: each control a person
// can press and sees now (not under a bar or a pop-up) whose name is empty, a picture's file name or, for a
// control other than a text, only digits and symbols ("+", "✕", "0"), described by its class, place and name.
// Empty when every control is named.
std::vector<std::string> unnamedControls(ui::Window& window);

// The first object of the window's accessibility tree that a screen reader reads as `name`; null when none.
ui::View* objectNamed(ui::Window& window, const std::string& name);

// What the keyboard reads on the window, walked once round by Tab (which moves the focus): each stop's name,
// then its description where it has one, one stop a line.
std::string readByKeys(ui::Window& window);

}  // namespace qvtest
