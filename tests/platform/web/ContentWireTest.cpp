/*
 * Sends a page's objects through the wire format and back, and checks that the tree comes out
 * equal to the one put in. The objects travel as a flat list in tree order, with a count of direct
 * children for each, and the tree is rebuilt from the two. Messages cut short and counts that fit
 * no tree must give no content rather than a partial one.
 */
#include "platform/web/detail/ContentWire.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <string>
#include <vector>

// A page's accessibility objects on their way from the page process to the program.
namespace web::detail {
namespace {

using ui::detail::EmbeddedContent;
using ui::detail::EmbeddedObject;

EmbeddedObject object(std::uint32_t id, int role, std::string name) {
    EmbeddedObject o;
    o.id = id;
    o.role = role;
    o.name = std::move(name);
    return o;
}

// A notice: its document holds a heading (with its text) and a link.
EmbeddedContent notice() {
    std::vector<EmbeddedObject> objects{object(7, 0x84, ""), object(9, 0x414, "停水通知"),
                                        object(12, 0x29, "停水通知"), object(3, 0x1e, "查看详情")};
    objects[1].rect = {10.5, 64, 355, 38.25};
    objects[3].value = "https://pages.example.test/notice/2";
    objects[3].description = "新窗口";
    // Bits 63, 10 and 0 are set, so a state narrowed to 32 bits on the way would be noticed.
    objects[3].states = 0x8000000000000401ULL;
    objects[3].actions = {"SetFocus", "Press"};
    // Each count takes its children from the objects that follow: 7 holds two, 9 holds one (12),
    // and 12 and 3 hold none. So 3 goes back up to 7 as its second child.
    return *EmbeddedContent::fromTreeOrder(std::move(objects), {2, 1, 0, 0});
}

// Writes the message as it would go out, then takes the frame off again, leaving the body that a
// reader starts from.
QByteArray sent(const EmbeddedContent& content) {
    wire::Writer message(wire::Kind::Content);
    message << wire::PageId{4};
    wire::writeContent(message, content);
    QByteArray framed = message.framed();
    QByteArray body;
    EXPECT_TRUE(wire::takeMessage(framed, body));
    return body;
}

// The reads must follow the order of writing: kind, page id, then the content.
std::optional<EmbeddedContent> received(const QByteArray& body) {
    wire::Reader message(body);
    EXPECT_EQ(message.kind(), wire::Kind::Content);
    EXPECT_EQ(message.read<wire::PageId>(), 4u);
    return wire::readContent(message);
}

TEST(ContentWire, ObjectsArriveAsTheyWereSentInTheirTree) {
    const auto arrived = received(sent(notice()));
    ASSERT_TRUE(arrived);
    EXPECT_EQ(*arrived, notice());
    ASSERT_EQ(arrived->objects().size(), 4u);
    // Children and parents are positions in the list, while find() goes by id: positions 1 and 3
    // are the objects 9 and 3.
    EXPECT_EQ(arrived->root()->children, (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(arrived->find(12)->parent, 1u);
    EXPECT_EQ(arrived->find(3)->rect, ui::Rect());
    EXPECT_EQ(arrived->find(9)->rect, ui::Rect(10.5, 64, 355, 38.25));
    EXPECT_EQ(arrived->find(3)->states, 0x8000000000000401ULL);
    EXPECT_EQ(arrived->find(3)->actions, (std::vector<std::string>{"SetFocus", "Press"}));
    EXPECT_EQ(arrived->find(3)->description, "新窗口");
    EXPECT_EQ(arrived->find(99), nullptr);
    // A page not read yet: no objects.
    const auto empty = received(sent(EmbeddedContent()));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
}

TEST(ContentWire, AMessageCutShortIsNoContent) {
    const QByteArray whole = sent(notice());
    // Even the shortest cut leaves the kind and page id whole, as received() checks both; it is
    // the content that breaks off.
    for (const qsizetype cut : {qsizetype{6}, whole.size() / 2, whole.size() - 1}) {
        EXPECT_FALSE(received(whole.left(cut))) << "cut at " << cut << " of " << whole.size();
    }
}

TEST(ContentWire, CountsThatMakeNoTreeAreNoContent) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> ids;
        std::vector<std::size_t> counts;
    };
    // In the first case, 1 takes 2 as its child and 3 is left without a parent. In the second, 2
    // claims a child but the list has ended. The third has sound counts and fails on the repeated
    // id alone; the last has two counts for one object.
    const std::vector<Case> cases{
        {"a second root", {1, 2, 3}, {1, 0, 0}},
        {"more inside than follows", {1, 2}, {1, 1}},
        {"an id twice", {1, 2, 1}, {2, 0, 0}},
        {"a count for no object", {1}, {0, 0}},
    };
    for (const Case& c : cases) {
        std::vector<EmbeddedObject> objects;
        for (const std::uint32_t id : c.ids) objects.push_back(object(id, 0x29, "text"));
        EXPECT_FALSE(EmbeddedContent::fromTreeOrder(objects, c.counts)) << c.what;
    }
}

}  // namespace
}  // namespace web::detail
