/*
 * Gives key tests a ui window shown through a HostWindow, so a key takes the path from a desktop
 * key event into the views. SetUp builds the window and its white root view first and the
 * HostWindow over them last. A test then adds its controls to the content and presses keys. The
 * shared keyboard outlives each test, so it is reset both before and after.
 */
#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/host/window/HostWindow.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/views/Keyboard.h"
#include "platform/ui/views/Window.h"

namespace qvtest {

// A key as a person presses it: the key, Shift and Ctrl, and the text it types.
struct Key {
    int key;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
    std::string text = {};
};

constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// A window on the desktop with a white content view, which the keys reach as the host's window hands them on.
class KeyWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        ui::Keyboard::shared().resetForTesting();
        window = std::make_shared<ui::Window>();
        window->makeKeyAndVisible();
        content = std::make_shared<ui::View>(window->bounds());
        content->setBackgroundColor(ui::Color::white());
        window->setRootView(content);
        hostWindow = std::make_unique<host::HostWindow>(window);
        host::KeyFocus::pointerPressed();
    }
    void TearDown() override {
        // Editing ends while the HostWindow still stands, and the HostWindow goes before the
        // window it was made for.
        window->endEditing(true);
        ui::Keyboard::shared().resetForTesting();
        hostWindow.reset();
    }

    // Gives whether the window took the key. A QKeyEvent starts out accepted, so false means that
    // something ignored it.
    bool press(const Key& key) {
        QKeyEvent event(QEvent::KeyPress, key.key, key.mods, QString::fromStdString(key.text));
        QCoreApplication::sendEvent(hostWindow.get(), &event);
        return event.isAccepted();
    }
    void press(const std::vector<Key>& keys) {
        for (const Key& key : keys) press(key);
    }
    void type(const std::string& text) {
        // One press for each QChar, with key code 0, so only the text tells what was typed: "ab"
        // makes two presses.
        for (const QChar c : QString::fromStdString(text))
            press({0, Qt::NoModifier, QString(c).toStdString()});
    }

    template <typename T>
    std::shared_ptr<T> add(const ui::Rect& frame) {
        auto view = std::make_shared<T>(frame);
        content->addSubview(view);
        return view;
    }
    std::shared_ptr<ui::Button> addButton(const ui::Rect& frame, const std::string& title, int* pressed) {
        auto button = add<ui::Button>(frame);
        button->setTitle(title);
        // The pointer is kept, not the number, so the caller's counter must outlive the button.
        button->addAction(ui::TouchUpInside, [pressed](ui::Control&) { ++*pressed; });
        return button;
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> content;
    std::unique_ptr<host::HostWindow> hostWindow;
};

}  // namespace qvtest
