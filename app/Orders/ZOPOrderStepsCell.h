#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Orders/ZOPOrderDetailBaseCell.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/views/ImageView.h"

// The base of the progress rows: step pictures joined by short lines with a title under each step. Reached
// steps show their reached picture and an accent title, the line between two reached steps is accent too.
// A subclass lays the steps out and says how many steps an order has reached. A screen reader stops at the
// row and reads it whole, each step as reached or not and the last reached as the current one, since by ear
// the colours say nothing: "订单进度 已接单 备货中（当前） 未到：配送中 已签收".
class ZOPOrderStepsCell : public ZOPOrderDetailBaseCell {
  public:
    static constexpr double kHeight = 80;
    // What the row is read as, before its steps.
    static constexpr const char* kProgressTitle = "订单进度";
    // After the title of the step the order stands at.
    static constexpr const char* kCurrentStep = "（当前）";
    // Before the titles of the steps the order has not reached yet.
    static constexpr const char* kNotReached = "未到：";

    void setOrder(const std::shared_ptr<ZOPOrder>& order) override;
    static double RQCellHeightWithModel(const std::any& /*model*/) { return kHeight; }

    // Steps and lines are counted from 1.
    std::size_t stepCount() const { return stepImages_.size(); }
    ui::ImageView& stepImage(std::size_t step) const { return *stepImages_.at(step - 1); }
    ui::Label& stepL(std::size_t step) const { return *stepLabels_.at(step - 1); }
    ui::View& line(std::size_t index) const { return *lines_.at(index - 1); }
    // The picture names of a step, reached or not.
    static std::string reachedImageName(std::size_t step);
    static std::string unreachedImageName(std::size_t step);

  protected:
    ZOPOrderStepsCell(Style style, std::string reuseIdentifier, const std::vector<std::string>& titles);

    // The steps the order has reached, or none when its state has no look of its own.
    virtual std::optional<std::size_t> reachedSteps(const ZOPOrder& order) const = 0;
    // Puts the titles under their pictures once the pictures are placed.
    void placeTitles();

  private:
    // The look of a new row: step 1's reached picture, every title and line grey.
    void showInitialLook();
    void showReached(std::size_t reached);
    // What a screen reader is told of the row with `reached` steps reached.
    std::string reading(std::size_t reached) const;

    std::vector<std::shared_ptr<ui::ImageView>> stepImages_;
    std::vector<std::shared_ptr<ui::Label>> stepLabels_;
    std::vector<std::shared_ptr<ui::View>> lines_;
};
