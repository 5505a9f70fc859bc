/*
 * Sets the frame once from the superview's current bounds and leaves later size changes to the
 * flexible width and height mask.
 */
#include "app/Foundation/Categories/UIView+Masony.h"

void masViewAddConstraintMakeEqualSuperViewWithInsets(ui::View& view, const ui::EdgeInsets& insets) {
    const ui::View* superview = view.superview();
    if (superview == nullptr) return;
    view.setFrame(ui::Rect({0, 0}, superview->bounds().size).inset(insets));
    view.setAutoresizingMask(ui::View::FlexibleWidth | ui::View::FlexibleHeight);
}
