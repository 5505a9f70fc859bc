#pragma once

#include <any>
#include <memory>

#include "app/Shared/ZOPHomeBaseCellDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/View.h"

// The 40-point header of a home-style table section: a coloured flag at the left edge, the title beside it
// and hairlines above and below. Kinds of sections derive from it, fill the title and colour the flag from
// their model in setData (calling this one first).
class ZOPHomeSectionView : public ui::View {
  public:
    static constexpr const char* kClassName = "ZOPHomeSectionView";
    static double RQCellHeight() { return 40.0; }

    ZOPHomeSectionView();

    const std::any& data() const { return data_; }
    virtual void setData(const std::any& data) { data_ = data; }
    ZOPHomeBaseCellDelegate* delegate() const { return delegate_; }
    void setDelegate(ZOPHomeBaseCellDelegate* delegate) { delegate_ = delegate; }

    ui::View& flagV() const { return *flagV_; }
    ui::Label& titleL() const { return *titleL_; }
    ui::View& line() const { return *line_; }

  private:
    std::any data_;
    ZOPHomeBaseCellDelegate* delegate_ = nullptr;
    std::shared_ptr<ui::View> flagV_;
    std::shared_ptr<ui::Label> titleL_;
    std::shared_ptr<ui::View> line_;
};
