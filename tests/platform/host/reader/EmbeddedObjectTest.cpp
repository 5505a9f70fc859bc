#include "platform/host/reader/EmbeddedObject.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QStringList>
#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/reader/ScreenPixels.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/host/window/HostWindow.h"
#include "platform/ui/detail/EmbeddedContent.h"
#include "platform/ui/views/Window.h"

namespace {

// A view that shows what something else draws (as a web page shows the engine's page), with the objects that
// something offers, and what it was asked to do to them.
class ShownElsewhere : public ui::View, public ui::detail::EmbedsContent {
  public:
    using ui::View::View;

    bool canBecomeFirstResponder() const override { return true; }
    const ui::detail::EmbeddedContent& embeddedContent() const override { return content; }
    void actOnEmbedded(std::uint32_t id, const std::string& action) override {
        acted.emplace_back(id, action);
    }
    void pressEmbedded(std::uint32_t id) override { pressed.push_back(id); }
    std::size_t embeddedCaretLine() const override { return caretLine; }

    ui::detail::EmbeddedContent content;
    std::size_t caretLine = 0;
    std::vector<std::pair<std::uint32_t, std::string>> acted;
    std::vector<std::uint32_t> pressed;
};

// One object of the content and how many objects follow it inside.
struct Made {
    ui::detail::EmbeddedObject object;
    std::size_t holds = 0;
};

Made made(std::uint32_t id, QAccessible::Role role, std::string name, ui::Rect rect, std::size_t holds = 0,
          std::vector<std::string> actions = {}, QAccessible::State state = {}) {
    Made m;
    m.object.id = id;
    m.object.role = role;
    std::memcpy(&m.object.states, &state, sizeof m.object.states);
    m.object.name = std::move(name);
    m.object.rect = rect;
    m.object.actions = std::move(actions);
    m.holds = holds;
    return m;
}

ui::detail::EmbeddedContent contentOf(const std::vector<Made>& objects) {
    std::vector<ui::detail::EmbeddedObject> inOrder;
    std::vector<std::size_t> counts;
    for (const Made& m : objects) {
        inOrder.push_back(m.object);
        counts.push_back(m.holds);
    }
    return *ui::detail::EmbeddedContent::fromTreeOrder(std::move(inOrder), counts);
}

QAccessible::State focusedState() {
    QAccessible::State state;
    state.focusable = true;
    state.focused = true;
    return state;
}

// A page of rules: a heading, a paragraph, a link the page has focused, and a line below what the view shows.
std::vector<Made> rulesPage() {
    const std::vector<std::string> focusable{QAccessibleActionInterface::setFocusAction().toStdString()};
    return {
        made(1, QAccessible::WebDocument, "", {0, 0, 375, 500}, 4),
        made(2, QAccessible::Heading, "活动规则", {10, 10, 355, 38}, 1),
        made(3, QAccessible::StaticText, "活动规则", {10, 10, 101, 38}),
        made(4, QAccessible::Paragraph, "每天限购2份", {10, 69, 355, 20}),
        made(5, QAccessible::Link, "查看详情", {10, 104, 60, 20}, 0, focusable, focusedState()),
        made(6, QAccessible::StaticText, "最终解释权归本社区所有", {10, 640, 200, 20}),
    };
}

class EmbeddedObjectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        window = std::make_shared<ui::Window>();
        auto root = std::make_shared<ui::View>(window->bounds());
        window->setRootView(root);
        hostWindow = std::make_unique<host::HostWindow>(window);
        page = std::make_shared<ShownElsewhere>(ui::Rect(0, 64, 375, 500));
        root->addSubview(page);
        page->content = contentOf(rulesPage());
        window->makeKeyAndVisible();
    }

    QAccessibleInterface* pageObject() { return host::AccessibleTree::interfaceFor(page.get()); }

    // The object standing for the engine's object `id`, found from the page's object down.
    QAccessibleInterface* find(std::uint32_t id, QAccessibleInterface* from = nullptr) {
        if (from == nullptr) from = pageObject();
        for (int i = 0; i < from->childCount(); ++i) {
            QAccessibleInterface* c = from->child(i);
            const auto* standIn = dynamic_cast<const host::EmbeddedObject*>(c);
            if (standIn != nullptr && standIn->id() == id) return c;
            if (QAccessibleInterface* found = find(id, c)) return found;
        }
        return nullptr;
    }

    std::shared_ptr<ui::Window> window;
    std::unique_ptr<host::HostWindow> hostWindow;
    std::shared_ptr<ShownElsewhere> page;
};

TEST_F(EmbeddedObjectTest, TheViewHoldsTheContentAsItsMakerOffersIt) {
    ASSERT_EQ(pageObject()->childCount(), 1);
    QAccessibleInterface* document = pageObject()->child(0);
    EXPECT_EQ(document->role(), QAccessible::WebDocument);
    EXPECT_EQ(pageObject()->indexOfChild(document), 0);
    EXPECT_EQ(document->parent(), pageObject());

    struct Case {
        std::uint32_t id;
        QAccessible::Role role;
        std::string name;
        std::uint32_t parent;
        int index;
    };
    const std::vector<Case> cases{
        {2, QAccessible::Heading, "活动规则", 1, 0},
        {3, QAccessible::StaticText, "活动规则", 2, 0},
        {4, QAccessible::Paragraph, "每天限购2份", 1, 1},
        {5, QAccessible::Link, "查看详情", 1, 2},
        {6, QAccessible::StaticText, "最终解释权归本社区所有", 1, 3},
    };
    for (const Case& c : cases) {
        QAccessibleInterface* object = find(c.id);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->role(), c.role) << c.name;
        EXPECT_EQ(object->text(QAccessible::Name).toStdString(), c.name);
        EXPECT_EQ(object->parent(), c.parent == 1 ? document : find(c.parent)) << c.name;
        EXPECT_EQ(object->parent()->indexOfChild(object), c.index) << c.name;
        EXPECT_EQ(object->parent()->child(c.index), object) << c.name;
    }
    // Where the page shows it, on the screen.
    EXPECT_EQ(find(5)->rect(), host::ScreenPixels::ofPointRect(*hostWindow, ui::Rect(10, 64 + 104, 60, 20)));
    EXPECT_EQ(document->childAt(find(5)->rect().center().x(), find(5)->rect().center().y()), find(5));
    // The same engine object is the same object while the engine reports it.
    page->content = contentOf(rulesPage());
    EXPECT_EQ(find(5), find(5));
}

// A reader asks an object once whether it has a place on the screen: a page reported before it was laid out
// (no size yet) already lies where its view shows it.
TEST_F(EmbeddedObjectTest, APageNotLaidOutYetLiesWhereItsViewIs) {
    page->content = contentOf({made(1, QAccessible::WebDocument, "合作洽谈", {0, 0, 0, 0}, 1),
                               made(2, QAccessible::Link, "400-800-1234", {0, 0, 0, 0})});
    QAccessibleInterface* document = find(1);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->rect(), host::ScreenPixels::ofPointRect(*hostWindow, page->frame()));
    EXPECT_FALSE(document->state().offscreen);
    // What it holds has the place its maker gives.
    EXPECT_TRUE(find(2)->rect().isEmpty());
}

TEST_F(EmbeddedObjectTest, WhatCanTakeTheFocusIsPressedOrFocusedThroughTheView) {
    QAccessibleInterface* link = find(5);
    QAccessibleActionInterface* actions = link->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_EQ(actions->actionNames(), QStringList({QAccessibleActionInterface::pressAction(),
                                                   QAccessibleActionInterface::setFocusAction()}));
    EXPECT_TRUE(find(4)->actionInterface()->actionNames().isEmpty());

    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(page->pressed, std::vector<std::uint32_t>{5});
    actions->doAction(QAccessibleActionInterface::setFocusAction());
    const std::vector<std::pair<std::uint32_t, std::string>> focused{
        {5, QAccessibleActionInterface::setFocusAction().toStdString()}};
    EXPECT_EQ(page->acted, focused);
    // Nothing the object does not offer.
    find(4)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(page->pressed, std::vector<std::uint32_t>{5});
    EXPECT_EQ(page->acted, focused);
}

TEST_F(EmbeddedObjectTest, TheEnginesFocusIsTheReadersWhileTheViewHasTheKeyboard) {
    EXPECT_FALSE(find(5)->state().focused);
    ASSERT_TRUE(page->becomeFirstResponder());
    EXPECT_TRUE(find(5)->state().focused);
    EXPECT_TRUE(find(5)->state().focusable);
    EXPECT_FALSE(find(4)->state().focused);
    // Below what the view shows: off the screen.
    EXPECT_FALSE(find(5)->state().offscreen);
    EXPECT_TRUE(find(6)->state().offscreen);
}

// What the bridge is told, by event and name.
std::vector<std::pair<QAccessible::Event, std::string>> follow() {
    std::vector<std::pair<QAccessible::Event, std::string>> told;
    host::AccessibleTree::follow([&told](QAccessibleEvent& event) {
        QAccessibleInterface* object = event.accessibleInterface();
        if (dynamic_cast<host::EmbeddedObject*>(object) == nullptr) return;
        told.emplace_back(event.type(), object->text(QAccessible::Name).toStdString());
    });
    return told;
}

TEST_F(EmbeddedObjectTest, TheBridgeIsToldWhatCameWentAndChanged) {
    const auto first = follow();
    EXPECT_NE(
        std::find(first.begin(), first.end(), std::pair(QAccessible::ObjectCreated, std::string("查看详情"))),
        first.end());
    EXPECT_TRUE(follow().empty()) << "told again while nothing changed";

    // The link goes, the paragraph is reworded.
    auto next = rulesPage();
    next.front().holds = 3;
    next[3].object.name = "每天限购1份";
    next.erase(next.begin() + 4);
    page->content = contentOf(next);
    QAccessibleInterface* link = find(5);
    EXPECT_EQ(link, nullptr);
    const auto told = follow();
    EXPECT_NE(
        std::find(told.begin(), told.end(), std::pair(QAccessible::NameChanged, std::string("每天限购1份"))),
        told.end());
    // The link's object still answers, as an invisible object with nothing inside.
    const auto destroyed = std::find_if(
        told.begin(), told.end(), [](const auto& t) { return t.first == QAccessible::ObjectDestroyed; });
    ASSERT_NE(destroyed, told.end());
    EXPECT_EQ(std::count_if(told.begin(), told.end(),
                            [](const auto& t) { return t.first == QAccessible::ObjectDestroyed; }),
              1);
}

// A reader reads a page line by line by its document's caret: it stands at the start of the line its view
// keeps it on, and the bridge is told each time it moves (a reader then says the line), never else.
TEST_F(EmbeddedObjectTest, TheDocumentsCaretIsTheViewsToldAsItMoves) {
    QAccessibleInterface* document = find(1);
    QAccessibleTextInterface* text = document->textInterface();
    ASSERT_NE(text, nullptr);
    const auto carets = [] {
        std::vector<std::pair<std::string, int>> told;
        host::AccessibleTree::follow([&told](QAccessibleEvent& event) {
            if (event.type() != QAccessible::TextCaretMoved) return;
            const auto& moved = static_cast<QAccessibleTextCursorEvent&>(event);
            told.emplace_back(QString::number(event.accessibleInterface()->role()).toStdString(),
                              moved.cursorPosition());
        });
        return told;
    };
    EXPECT_TRUE(carets().empty()) << "told of a caret that did not move";
    const std::string documentRole = QString::number(QAccessible::WebDocument).toStdString();

    const QString lines[] = {"活动规则", "每天限购2份", "查看详情", "最终解释权归本社区所有"};
    int start = -1;
    int end = -1;
    for (std::size_t line = 0; line < std::size(lines); ++line) {
        page->caretLine = line;
        const int at = static_cast<int>(text->text(0, -1).indexOf(lines[line]));
        EXPECT_EQ(text->cursorPosition(), at) << lines[line].toStdString();
        EXPECT_EQ(
            text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
            lines[line]);
        const auto told = carets();
        if (line == 0) {
            EXPECT_TRUE(told.empty());
        } else {
            EXPECT_EQ(told, (std::vector<std::pair<std::string, int>>{{documentRole, at}}));
        }
    }
    // Past the last line (a view that kept a line the page no longer has): the last one.
    page->caretLine = 9;
    EXPECT_EQ(text->cursorPosition(), static_cast<int>(text->text(0, -1).indexOf(lines[3])));
    EXPECT_TRUE(carets().empty());
}

TEST_F(EmbeddedObjectTest, AnObjectNoLongerReportedAnswersAsGone) {
    QAccessibleInterface* link = find(5);
    ASSERT_NE(link, nullptr);
    const QAccessible::Id id = QAccessible::uniqueId(link);
    page->content = contentOf({made(1, QAccessible::WebDocument, "", {0, 0, 375, 500})});
    host::AccessibleTree::follow([](QAccessibleEvent&) {});
    ASSERT_EQ(QAccessible::accessibleInterface(id), link);
    EXPECT_TRUE(link->state().invisible);
    EXPECT_EQ(link->childCount(), 0);
    EXPECT_EQ(link->parent(), pageObject());
    EXPECT_TRUE(link->actionInterface()->actionNames().isEmpty());
    // With the view gone, so are its objects.
    page->removeFromSuperview();
    page.reset();
    host::AccessibleTree::follow([](QAccessibleEvent&) {});
    EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

// A screen reader reads a page whole from its document (the object the focus comes to as the page is
// entered): a line for each heading, paragraph and item, a link in the line of the text around it.
TEST_F(EmbeddedObjectTest, TheDocumentReadsThePagesTextALineForEachBlock) {
    page->content = contentOf({
        made(1, QAccessible::WebDocument, "合作洽谈", {0, 0, 375, 500}, 4),
        made(2, QAccessible::Heading, "合作洽谈", {24, 24, 327, 28}, 1),
        made(3, QAccessible::StaticText, "合作洽谈", {24, 24, 77, 28}),
        made(4, QAccessible::Paragraph, "", {24, 67, 327, 22}, 3),
        made(5, QAccessible::StaticText, "合作热线：", {24, 67, 75, 22}),
        made(6, QAccessible::Link, "400-800-1234", {99, 67, 94, 22}, 1),
        made(7, QAccessible::StaticText, "400-800-1234", {99, 67, 94, 22}),
        made(8, QAccessible::StaticText, "（工作日）", {193, 67, 70, 22}),
        made(9, QAccessible::List, "", {24, 104, 327, 44}, 2),
        made(10, QAccessible::ListItem, "", {24, 104, 327, 22}, 1),
        made(11, QAccessible::StaticText, "每天限购2份", {44, 104, 100, 22}),
        made(12, QAccessible::ListItem, "", {24, 126, 327, 22}, 1),
        made(13, QAccessible::StaticText, "最终解释权归本社区所有", {44, 126, 200, 22}),
        made(14, QAccessible::Paragraph, "", {24, 160, 327, 0}),
    });
    QAccessibleTextInterface* text = find(1)->textInterface();
    ASSERT_NE(text, nullptr);
    const QString lines[] = {"合作洽谈", "合作热线：400-800-1234（工作日）", "每天限购2份",
                             "最终解释权归本社区所有"};
    const QString whole = QStringList(std::begin(lines), std::end(lines)).join('\n');
    EXPECT_EQ(text->text(0, -1), whole);
    EXPECT_EQ(text->characterCount(), whole.size());
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->cursorPosition(), 0);
    // A reader takes the text by its runs of attributes: one, over all of it.
    EXPECT_EQ(text->attributes(3, &start, &end), QString());
    EXPECT_EQ(std::pair(start, end), std::pair(0, static_cast<int>(whole.size())));
    for (const QString& line : lines) {
        const int at = static_cast<int>(whole.indexOf(line));
        EXPECT_EQ(text->textAtOffset(at + 1, QAccessible::LineBoundary, &start, &end).trimmed(), line);
        EXPECT_EQ(start, at) << line.toStdString();
    }
    // What the document holds reads no text of its own: a review of the screen reads each word once.
    for (const std::uint32_t inside : {2u, 4u, 6u, 7u}) EXPECT_EQ(find(inside)->textInterface(), nullptr);

    // The page changes: its text with it.
    page->content = contentOf({made(1, QAccessible::WebDocument, "合作洽谈", {0, 0, 375, 500}, 1),
                               made(2, QAccessible::StaticText, "页面已更新", {24, 24, 100, 22})});
    EXPECT_EQ(text->text(0, -1), "页面已更新");
}
}  // namespace
