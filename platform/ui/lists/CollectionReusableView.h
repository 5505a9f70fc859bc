#pragma once

#include <string>

#include "platform/ui/lists/CollectionViewLayoutAttributes.h"
#include "platform/ui/views/View.h"

namespace ui {

// A view a collection view places from its layout's attributes and recycles by reuse identifier:
// supplementary views (section headers and footers), decoration views and, through CollectionViewCell, cells.
class CollectionReusableView : public View {
  public:
    CollectionReusableView();
    explicit CollectionReusableView(const Rect& frame);

    const std::string& reuseIdentifier() const { return reuseIdentifier_; }
    // Set by the collection view when it makes the view.
    void setReuseIdentifier(std::string identifier) { reuseIdentifier_ = std::move(identifier); }

    // Called before a recycled view is handed out again; override to clear what the previous element left.
    virtual void prepareForReuse() {}
    // Called after the collection view has placed the view (frame, alpha, hidden) from its attributes.
    virtual void applyLayoutAttributes(const CollectionViewLayoutAttributes& attributes);

  private:
    std::string reuseIdentifier_;
};

}  // namespace ui
