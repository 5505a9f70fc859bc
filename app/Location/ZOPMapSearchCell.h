/*
 * Declares a table cell that keeps the place it shows, so that the place can be read back from the
 * cell.
 */
#pragma once

#include <memory>
#include <string>

#include "platform/services/Place.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/text/Label.h"

// A keyword search result: the place's name over its address.
class ZOPMapSearchCell : public ui::TableViewCell {
  public:
    static constexpr const char* kClassName = "ZOPMapSearchCell";

    explicit ZOPMapSearchCell(const std::string& reuseIdentifier);

    // Holds a default-constructed place until the first setPoi; the reference shows the new place
    // after each later call.
    const services::Place& poi() const { return poi_; }
    void setPoi(const services::Place& poi);

    // Text written through these accessors does not change poi_.
    ui::Label& nameLabel() { return *nameLabel_; }
    ui::Label& addressLabel() { return *addressLabel_; }

  private:
    services::Place poi_;
    std::shared_ptr<ui::Label> nameLabel_;
    std::shared_ptr<ui::Label> addressLabel_;
};
