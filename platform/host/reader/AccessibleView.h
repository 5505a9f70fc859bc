#pragma once

#include <QAccessibleInterface>
#include <memory>
#include <optional>
#include <vector>

#include "platform/host/reader/ReadOnlyText.h"

namespace ui {
class View;
}

namespace host {

// One view of the tree as an AT-SPI object through Qt's accessibility bridge: its role, name, value and
// description (ViewRoles), its states and its rectangle on the screen (ViewGeometry: a view covered by a bar
// or outside the window is "offscreen", so not showing), the objects inside it (ViewTree), the actions a
// screen reader offers on it (ViewActions: press, focus, scroll, show on screen) and, for text inputs, their
// text, read and replaced through typing; for an adjustable view, its value in its range, set a step at a
// time. It holds the view weakly. While its view is no object of the tree
// (gone, hidden, under a pop-up) it still answers, as an invisible object with nothing inside, held by the
// object that last held it.
class AccessibleView : public QAccessibleInterface,
                       public QAccessibleActionInterface,
                       public ReadOnlyText,
                       public QAccessibleEditableTextInterface,
                       public QAccessibleValueInterface {
  public:
    static const QString& showOnScreenAction();

    explicit AccessibleView(std::weak_ptr<ui::View> view);

    // The role each row of `list` is told, alike for all of them (ListRows::rowKind).
    static QAccessible::Role rowRole(const ui::View& list);

    ui::View* view() const;
    // From now on it answers as an object out of the tree: its view is another object's (one made anew when
    // the view moved into a new object around it).
    void retire() { view_.reset(); }
    // The objects inside it that are made now (ChildObjects::present): a list's cells, not its rows out of
    // sight.
    std::vector<QAccessibleInterface*> presentChildren() const;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* focusChild() const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    using ReadOnlyText::text;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // Actions.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // Text of a text input or a label: a text input's caret, the end of a label's text on the screen.
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;

    // Editing a text input: every change replaces the whole text, typed as a person would.
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    // The value of an adjustable view in its range; setting it steps the view there.
    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

  private:
    // The view while it is an object of the tree; null while it is out.
    const ui::View* viewInTree() const;
    // The object of the row at `index` of `list`: its cell's, or while it has none the row's own.
    QAccessibleInterface* rowAt(const ui::View& list, int index) const;
    bool isTextInput() const;
    QString value() const;
    // What the text interface reads: a text input's value, a label's text.
    QString shownText() const override;
    void typeWholeText(const QString& text);

    std::weak_ptr<ui::View> view_;
    // The role it was last told with while its view was an object of the tree: out of the tree it keeps it.
    mutable std::optional<QAccessible::Role> roleInTree_;
};

}  // namespace host
