#pragma once

#include <QAccessibleInterface>

namespace host {

// The desktop's text interface over a text a reader reads but does not edit: the whole text, its lines,
// sentences and words (found by Qt from the text itself), no selection, no attributes (one run over the whole
// text), and by default a caret at the start and no place on the screen for single characters. What the text
// is comes from shownText().
class ReadOnlyText : public QAccessibleTextInterface {
  public:
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

  protected:
    virtual QString shownText() const = 0;
};

}  // namespace host
