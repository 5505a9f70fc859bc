#pragma once

#include <QAccessibleInterface>
#include <cstdint>
#include <memory>

#include "platform/host/reader/ReadOnlyText.h"

namespace ui {
class View;
namespace detail {
struct EmbeddedObject;
}  // namespace detail
}  // namespace ui

namespace host {

// One accessibility object of what a view shows by other means (ui::detail::EmbedsContent: a web page, as the
// browser engine offers it) as an object of the window's tree: what it is and says is the engine's last
// report of it; its rectangle is where the view shows it on the screen; its actions go back to the view (the
// engine's own, and a press, as a finger at its middle, for what can take the focus). The content's root is
// held by the view's object, every other object by the one that holds it in the content. Made through
// EmbeddedObjects. Once the engine's reports no longer have it, it answers as an invisible object with
// nothing inside, held by its view's object. The content's root reads the content's text whole
// (EmbeddedText), as a screen reader reads a page from its document: the objects inside it read none of their
// own, so that a review of the screen does not read their words twice.
class EmbeddedObject : public QAccessibleInterface, public QAccessibleActionInterface, public ReadOnlyText {
  public:
    EmbeddedObject(std::weak_ptr<ui::View> host, std::uint32_t id);

    std::uint32_t id() const { return id_; }
    // The view that shows it, while there is one.
    ui::View* host() const;

    bool isValid() const override { return true; }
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
    // The content's root: where its view's caret stands (EmbedsContent::embeddedCaretLine), at the start of
    // that line.
    int cursorPosition() const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

  protected:
    QString shownText() const override;

  private:
    // What the engine last reported of it; null once it is gone.
    const ui::detail::EmbeddedObject* reported() const;

    std::weak_ptr<ui::View> host_;
    std::uint32_t id_;
};

}  // namespace host
