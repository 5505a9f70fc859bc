#include "app/Model/ZOPBaseModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

using nlohmann::json;

namespace {

class Leaf : public ZOPBaseModel<Leaf> {
  public:
    std::int64_t id = 0;
    std::string title;
    QV_JSON_FIELDS(id, title)
};

class Tree : public ZOPBaseModel<Tree> {
  public:
    std::int64_t id = -1;
    std::string name;
    double price = 0.0;
    bool open = false;
    Leaf leaf;
    std::optional<Leaf> maybeLeaf;
    std::shared_ptr<Leaf> sharedLeaf;
    std::vector<Leaf> leaves;
    std::vector<std::shared_ptr<Tree>> children;
    json extras;
    QV_JSON_FIELDS(id, name, price, open, leaf, maybeLeaf, sharedLeaf, leaves, children, extras)
};

class Branch : public ZOPBaseModel<Branch, Tree> {
  public:
    std::string colour;
    std::int64_t is_express = 0;
    QV_JSON_FIELDS_EXTENDING(Tree, colour, is_express)
};

// The mapper works on the most derived class, so its ignore list also hides members of the base.
class IgnoringBranch : public ZOPBaseModel<IgnoringBranch, Branch> {
  public:
    static bool propertyIsIgnored(std::string_view name) { return name == "is_express"; }
    QV_JSON_FIELDS_EXTENDING(Branch)
};

// An extension of a model that ignores members keeps ignoring them.
class Twig : public ZOPBaseModel<Twig, IgnoringBranch> {
  public:
    std::int64_t length = 0;
    QV_JSON_FIELDS_EXTENDING(IgnoringBranch, length)
};

TEST(ZOPBaseModel, MissingMembersKeepTheirInitialValues) {
    auto tree = Tree::fromJSON(json::object());
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->id, -1);
    EXPECT_EQ(tree->name, "");
    EXPECT_EQ(tree->price, 0.0);
    EXPECT_FALSE(tree->open);
    EXPECT_FALSE(tree->maybeLeaf);
    EXPECT_FALSE(tree->sharedLeaf);
    EXPECT_TRUE(tree->leaves.empty());
    EXPECT_TRUE(tree->extras.is_null());

    auto nulls = Tree::fromJSON(json::parse(R"({"id": null, "name": null, "leaf": null, "leaves": null})"));
    ASSERT_TRUE(nulls);
    EXPECT_EQ(nulls->id, -1);
    EXPECT_TRUE(nulls->leaves.empty());
}

TEST(ZOPBaseModel, FillsNestedModelsAndArraysOfModels) {
    auto tree = Tree::fromJSON(json::parse(R"({
        "id": "12", "name": 34, "price": "5.50", "open": 1, "unknown": [1, 2],
        "leaf": {"id": 1, "title": "a"}, "maybeLeaf": {"id": "2"}, "sharedLeaf": {"title": 3},
        "leaves": [{"id": 4}, {"id": 5, "title": "e"}],
        "children": [{"id": 6, "leaves": [{"id": 7}]}],
        "extras": [1, "x", {"y": null}]})"));
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->id, 12);
    EXPECT_EQ(tree->name, "34");
    EXPECT_DOUBLE_EQ(tree->price, 5.5);
    EXPECT_TRUE(tree->open);
    EXPECT_EQ(tree->leaf.title, "a");
    ASSERT_TRUE(tree->maybeLeaf);
    EXPECT_EQ(tree->maybeLeaf->id, 2);
    ASSERT_TRUE(tree->sharedLeaf);
    EXPECT_EQ(tree->sharedLeaf->title, "3");
    ASSERT_EQ(tree->leaves.size(), 2u);
    EXPECT_EQ(tree->leaves[1].title, "e");
    ASSERT_EQ(tree->children.size(), 1u);
    EXPECT_EQ(tree->children[0]->id, 6);
    ASSERT_EQ(tree->children[0]->leaves.size(), 1u);
    EXPECT_EQ(tree->children[0]->leaves[0].id, 7);
    EXPECT_EQ(tree->extras, json::parse(R"([1, "x", {"y": null}])"));
}

// Names that share their start, differ only in case or by a prefix, and unknown members between them.
class Names : public ZOPBaseModel<Names> {
  public:
    std::int64_t a = 0, ab = 0, abc = 0, B = 0, b = 0, bB = 0;
    std::string chinese;
    QV_JSON_FIELDS(a, ab, abc, B, b, bB, QV_JSON_KEY(chinese, "名"))
};

TEST(ZOPBaseModel, MembersAreFoundAmongNamesThatShareTheirStart) {
    auto names = Names::fromJSON(json::parse(R"({
        "": 9, "A": 9, "a": 1, "aa": 9, "ab": 2, "abb": 9, "abc": 3, "abcd": 9, "B": 4, "Bb": 9, "b": 5,
        "bB": 6, "bb": 9, "名": "x", "名字": 9, "z": 9})"));
    ASSERT_TRUE(names);
    EXPECT_EQ(std::vector<std::int64_t>({names->a, names->ab, names->abc, names->B, names->b, names->bB}),
              std::vector<std::int64_t>({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(names->chinese, "x");
}

TEST(ZOPBaseModel, AnUnusableAnswerNamesTheFailingMember) {
    struct Case {
        const char* input;
        const char* mentions;
    };
    for (const Case& c :
         {Case{"[]", "object"}, Case{"null", "object"}, Case{"\"text\"", "object"},
          Case{R"({"name": {}})", "name"}, Case{R"({"leaf": 5})", "leaf"},
          Case{R"({"leaves": {"id": 1}})", "leaves"}, Case{R"({"leaves": [{"id": 1}, 2]})", "[1]"},
          Case{R"({"children": [{"leaf": {"title": []}}]})", "title"}}) {
        std::string error;
        EXPECT_FALSE(Tree::fromJSON(json::parse(c.input), &error)) << c.input;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.input << " -> " << error;
        EXPECT_FALSE(Tree::sharedFromJSON(json::parse(c.input))) << c.input;
    }
}

TEST(ZOPBaseModel, ArrayFromJSONBuildsEveryElementOrNothing) {
    auto leaves = Leaf::arrayFromJSON(json::parse(R"([{"id": 1}, {"id": "2", "title": "b"}])"));
    ASSERT_TRUE(leaves);
    ASSERT_EQ(leaves->size(), 2u);
    EXPECT_EQ((*leaves)[1].id, 2);
    EXPECT_FALSE(Leaf::arrayFromJSON(json::parse(R"([{"id": 1}, null])")));
    EXPECT_FALSE(Leaf::arrayFromJSON(json::parse(R"({"id": 1})")));
    auto none = Leaf::arrayFromJSON(json::array());
    ASSERT_TRUE(none);
    EXPECT_TRUE(none->empty());
}

TEST(ZOPBaseModel, ExtendingModelsMapBaseAndOwnMembers) {
    auto branch =
        Branch::fromJSON(json::parse(R"({"id": 3, "name": "n", "colour": "red", "is_express": 1})"));
    ASSERT_TRUE(branch);
    EXPECT_EQ(branch->id, 3);
    EXPECT_EQ(branch->name, "n");
    EXPECT_EQ(branch->colour, "red");
    EXPECT_EQ(branch->is_express, 1);
    static_assert(std::is_same_v<decltype(branch), std::optional<Branch>>);
    const Tree& asTree = *branch;
    json written = asTree.toJSON();  // virtual: the whole branch
    EXPECT_EQ(written["colour"], "red");
    EXPECT_EQ(written["name"], "n");
}

TEST(ZOPBaseModel, IgnoredMembersAreNeitherReadNorArchived) {
    auto model = IgnoringBranch::fromJSON(json::parse(R"({"id": 1, "is_express": 1, "colour": "blue"})"));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->id, 1);
    EXPECT_EQ(model->is_express, 0);
    model->is_express = 5;  // computed locally
    EXPECT_FALSE(model->toJSON().contains("is_express"));
    auto back = IgnoringBranch::unarchive(model->archive());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->colour, "blue");
    EXPECT_EQ(back->is_express, 0);

    auto twig = Twig::fromJSON(json::parse(R"({"id": 2, "is_express": 1, "length": 4})"));
    ASSERT_TRUE(twig);
    EXPECT_EQ(twig->length, 4);
    EXPECT_EQ(twig->is_express, 0);
}

TEST(ZOPBaseModel, ArchiveKeepsEveryMappedMember) {
    auto tree = Tree::fromJSON(json::parse(R"({
        "id": 9, "name": "名字", "price": 0.1, "open": true, "leaf": {"id": 1, "title": "a"},
        "sharedLeaf": {"id": 2}, "leaves": [{"id": 3}], "children": [{"id": 4}], "extras": {"k": [1]}})"));
    ASSERT_TRUE(tree);
    json archive = tree->archive();
    ASSERT_TRUE(archive[JSONModel::kArchiveKey].is_string());
    EXPECT_EQ(json::parse(archive[JSONModel::kArchiveKey].get<std::string>()), tree->toJSON());
    EXPECT_FALSE(tree->toJSON().contains("maybeLeaf")) << "an absent optional model is left out";

    auto back = Tree::unarchive(archive);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->toJSON(), tree->toJSON());
    EXPECT_EQ(back->name, "名字");
    EXPECT_DOUBLE_EQ(back->price, 0.1);
    ASSERT_TRUE(back->sharedLeaf);
    EXPECT_EQ(back->sharedLeaf->id, 2);
    EXPECT_FALSE(back->maybeLeaf);
    EXPECT_EQ(back->children.at(0)->id, 4);
}

TEST(ZOPBaseModel, UnusableArchivesGiveNothing) {
    for (const json& archive : {json(), json("x"), json::object(), json{{"json", 5}},
                                json{{"json", "{broken"}}, json{{"json", "[1]"}}}) {
        EXPECT_FALSE(Tree::unarchive(archive)) << archive.dump();
    }
}

TEST(ZOPBaseModel, ModelsAreUsableThroughTheirRoot) {
    std::unique_ptr<JSONModel> model = std::make_unique<Leaf>(*Leaf::fromJSON(json{{"id", 5}}));
    EXPECT_EQ(model->toJSON(), (json{{"id", 5}, {"title", ""}}));
    EXPECT_EQ(model->toJSONString(), R"({"id":5,"title":""})");
}

}  // namespace
