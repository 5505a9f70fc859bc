// The keyboard stops only where a tap answers: a row whose middle is a field is no stop before the field, a
// row its screen does not select is no stop beside the button it holds, and Return and Space on a stop do
// what a tap at it does.
#include "platform/host/reading/TapAnswer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/keys/KeyFocus.h"
#include "platform/host/reading/ViewRoles.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/gestures/TapGestureRecognizer.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/lists/TableViewCell.h"
#include "platform/ui/lists/TableViewDataSource.h"
#include "platform/ui/lists/TableViewDelegate.h"
#include "platform/ui/text/Label.h"
#include "platform/ui/text/TextField.h"
#include "tests/platform/host/support/KeyWindowTest.h"

namespace {

using qvtest::Key;

// A form of one section whose rows the test makes; the screen takes the selection of the rows it lists as
// doing something and declines the others, and counts the rows selected.
class Form : public ui::TableViewDataSource, public ui::TableViewDelegate {
  public:
    std::vector<std::shared_ptr<ui::TableViewCell>> rows;
    std::vector<bool> acts;
    int selected = 0;

    std::int64_t numberOfRows(ui::TableView&, std::int64_t) override {
        return static_cast<std::int64_t>(rows.size());
    }
    std::shared_ptr<ui::TableViewCell> cellForRow(ui::TableView&, const ui::IndexPath& path) override {
        return rows.at(static_cast<std::size_t>(path.row));
    }
    std::optional<double> heightForRow(ui::TableView&, const ui::IndexPath& path) override {
        return rows.at(static_cast<std::size_t>(path.row))->bounds().height();
    }
    std::optional<ui::IndexPath> willSelectRow(ui::TableView&, const ui::IndexPath& path) override {
        if (!acts.at(static_cast<std::size_t>(path.row))) return std::nullopt;
        return path;
    }
    void didSelectRow(ui::TableView&, const ui::IndexPath&) override { ++selected; }
};

std::shared_ptr<ui::TableViewCell> row(double height) {
    auto cell = std::make_shared<ui::TableViewCell>();
    cell->setFrame({0, 0, 375, height});
    return cell;
}

std::shared_ptr<ui::Label> label(ui::View& in, const ui::Rect& frame, const std::string& text) {
    auto made = std::make_shared<ui::Label>(frame);
    made->setText(text);
    in.addSubview(made);
    return made;
}

class TapAnswerTest : public qvtest::KeyWindowTest {
  protected:
    void show() {
        table = add<ui::TableView>({0, 20, 375, 600});
        table->setDataSource(&form);
        table->setDelegate(&form);
        table->reloadData();
        window->layoutIfNeeded();
    }
    std::vector<std::string> stops() {
        std::vector<std::string> names;
        for (ui::View* view : host::KeyFocus::chain(*window)) names.push_back(host::ViewRoles::name(*view));
        return names;
    }

    Form form;
    std::shared_ptr<ui::TableView> table;
};

// A title in front of its field: the keys stop at the field alone, and what is typed there lands and stays.
TEST_F(TapAnswerTest, ARowWhoseMiddleIsAFieldIsNoStopBeforeIt) {
    auto message = row(44);
    label(message->contentView(), {10, 12, 80, 20}, "买家留言：");
    auto field = std::make_shared<ui::TextField>(ui::Rect(94, 12, 270, 20));
    field->setPlaceholder("选填");
    message->contentView().addSubview(field);
    form.rows = {message};
    form.acts = {false};
    show();

    // The row's title names the field, its colon aside, and is no stop of its own; the hint is told beside.
    EXPECT_EQ(stops(), (std::vector<std::string>{"买家留言"}));
    EXPECT_EQ(host::ViewRoles::description(*field), "选填");
    press({Qt::Key_Tab});
    type("不要辣");
    EXPECT_EQ(field->text(), "不要辣");
    press({Qt::Key_Tab});
    EXPECT_EQ(field->text(), "不要辣");
}

// Rows a tap does and does not act on, each with Return and Space: the stops are where a tap answers, and
// each key does there what the tap does.
TEST_F(TapAnswerTest, EachStopIsWhereATapAnswersAndTheKeysDoWhatItDoes) {
    int rules = 0;
    // A header that opens the rules above steps that do nothing, in a row its screen does not select.
    auto rulesRow = row(100);
    auto header = std::make_shared<ui::Button>(ui::Rect(0, 0, 375, 35));
    label(*header, {10, 0, 100, 35}, "拼团玩法");
    label(*header, {280, 0, 80, 35}, "查看详情");
    header->addAction(ui::TouchUpInside, [&rules](ui::Control&) { ++rules; });
    rulesRow->contentView().addSubview(header);
    label(rulesRow->contentView(), {10, 60, 100, 20}, "开团或者参团");
    // A row its screen selects.
    auto place = row(44);
    label(place->contentView(), {10, 12, 200, 20}, "送至 文三新村");
    // A row that only shows a figure.
    auto figure = row(44);
    label(figure->contentView(), {10, 12, 200, 20}, "小计 ¥12");
    form.rows = {rulesRow, place, figure};
    form.acts = {false, true, false};
    show();

    // The texts of the rows no tap answers are read in their turn, between the two.
    EXPECT_EQ(stops(),
              (std::vector<std::string>{"拼团玩法 查看详情", "开团或者参团", "送至 文三新村", "小计 ¥12"}));
    for (const int key : {Qt::Key_Return, Qt::Key_Space}) {
        host::KeyFocus::pointerPressed();
        press({Qt::Key_Tab});
        press({key, Qt::NoModifier, key == Qt::Key_Space ? " " : ""});
        press({Qt::Key_Tab});
        press({Qt::Key_Tab});
        press({key, Qt::NoModifier, key == Qt::Key_Space ? " " : ""});
    }
    EXPECT_EQ(rules, 2);
    EXPECT_EQ(form.selected, 2);
}

// What answers a tap at the middle of a text, by what lies around it.
TEST_F(TapAnswerTest, TheAnswerToATapIsTheNearestViewAroundItThatActsOnIt) {
    enum class Answer { Nothing, Card, Row, Button };
    struct Case {
        const char* what;
        bool tapOnCard;
        bool inButton;
        bool buttonActs;
        bool rowActs;
        Answer answer;
    };
    const std::vector<Case> cases = {
        {"a text in a card in a row its screen does not select", false, false, false, false, Answer::Nothing},
        {"the same row selected", false, false, false, true, Answer::Row},
        {"a card that answers its own tap, in a selected row", true, false, false, true, Answer::Card},
        {"a button without actions takes the touch from the row", false, true, false, true, Answer::Nothing},
        {"but not from the card's tap", true, true, false, false, Answer::Card},
        {"a button with an action", false, true, true, true, Answer::Button},
    };
    for (const Case& c : cases) {
        form.selected = 0;
        auto cell = row(80);
        auto card = std::make_shared<ui::View>(ui::Rect(10, 10, 200, 60));
        cell->contentView().addSubview(card);
        if (c.tapOnCard)
            card->addGestureRecognizer(
                std::make_shared<ui::TapGestureRecognizer>([](ui::GestureRecognizer&) {}));
        auto button = std::make_shared<ui::Button>(card->bounds());
        if (c.buttonActs) button->addAction(ui::TouchUpInside, [](ui::Control&) {});
        if (c.inButton) card->addSubview(button);
        auto text = label(c.inButton ? *button : *card, {10, 10, 180, 20}, "一张卡片");
        form.rows = {cell};
        form.acts = {c.rowActs};
        if (table) table->removeFromSuperview();
        show();

        const ui::View* expected = nullptr;
        if (c.answer == Answer::Card) expected = card.get();
        if (c.answer == Answer::Row) expected = cell.get();
        if (c.answer == Answer::Button) expected = button.get();
        EXPECT_EQ(host::TapAnswer::of(*text), expected) << c.what;
        EXPECT_EQ(host::TapAnswer::answersAsItself(*text), expected != nullptr) << c.what;
    }
}

}  // namespace
