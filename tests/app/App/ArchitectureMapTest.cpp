// ARCHITECTURE.md is the map of the code: its lists of folders and screens must agree with the tree and with
// the screen registry, so that the map a newcomer reads is the code as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "app/App/ZOPComposition.h"
#include "app/Foundation/Screens/ZOPScreenRegistry.h"

namespace {

namespace fs = std::filesystem;

const fs::path kRoot = QV_SOURCE_DIR;

// The names in backticks that open the list items of one "## <section>" of the map.
std::set<std::string> listedIn(const std::string& section) {
    std::ifstream file(kRoot / "ARCHITECTURE.md");
    std::set<std::string> names;
    bool inside = false;
    static const std::regex item(R"(^- `([^`]+)`)");
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("## ", 0) == 0) inside = line == "## " + section;
        std::smatch match;
        if (inside && std::regex_search(line, match, item)) names.insert(match[1]);
    }
    return names;
}

// The folders of the source tree, two deep ("app/", "app/Home/"), without hidden folders and build outputs.
std::set<std::string> foldersOfTheTree() {
    const auto skipped = [](const std::string& name) {
        return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0 || name == "out";
    };
    std::set<std::string> folders;
    for (const auto& top : fs::directory_iterator(kRoot)) {
        const std::string name = top.path().filename().string();
        if (!top.is_directory() || skipped(name)) continue;
        folders.insert(name + "/");
        for (const auto& sub : fs::directory_iterator(top.path())) {
            if (sub.is_directory() && !skipped(sub.path().filename().string())) {
                folders.insert(name + "/" + sub.path().filename().string() + "/");
            }
        }
    }
    return folders;
}

std::string differences(const std::set<std::string>& map, const std::set<std::string>& truth) {
    std::ostringstream out;
    for (const auto& name : truth) {
        if (!map.count(name)) out << "  missing from the map: " << name << "\n";
    }
    for (const auto& name : map) {
        if (!truth.count(name)) out << "  on the map, but not there: " << name << "\n";
    }
    return out.str();
}

TEST(ArchitectureMap, ListsEveryFolderOfTheTree) {
    const auto listed = listedIn("Folders");
    ASSERT_FALSE(listed.empty()) << "the map has no Folders section";
    EXPECT_EQ(differences(listed, foldersOfTheTree()), "");
}

// The pages of docs/, as "docs/<name>.md".
std::set<std::string> pagesOfTheDocs() {
    std::set<std::string> pages;
    for (const auto& entry : fs::directory_iterator(kRoot / "docs")) {
        if (entry.is_regular_file() && entry.path().extension() == ".md") {
            pages.insert("docs/" + entry.path().filename().string());
        }
    }
    return pages;
}

TEST(ArchitectureMap, ListsEveryPageOfTheDocs) {
    const auto listed = listedIn("Pages");
    ASSERT_FALSE(listed.empty()) << "the map has no Pages section";
    EXPECT_EQ(differences(listed, pagesOfTheDocs()), "");
}

// Every link of the project's pages to a file of the tree (a Markdown link or a picture) leads to a file that
// is there; links to other sites and to anchors are not followed.
TEST(ArchitectureMap, LinksOfThePagesLeadToFiles) {
    std::set<std::string> pages = pagesOfTheDocs();
    pages.insert({"README.md", "ARCHITECTURE.md", "platform/README.md", "gateway/README.md"});
    static const std::regex link(R"re(\]\(([^)#\s]+)[^)]*\)|src="([^"]+)")re");
    std::ostringstream broken;
    for (const auto& page : pages) {
        std::ifstream file(kRoot / page);
        ASSERT_TRUE(file) << page;
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1].matched ? (*it)[1].str() : (*it)[2].str();
            if (target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0) continue;
            if (!fs::exists((kRoot / page).parent_path() / target))
                broken << "  " << page << " -> " << target << "\n";
        }
    }
    EXPECT_EQ(broken.str(), "");
}

TEST(ArchitectureMap, ListsEveryScreenOfTheRegistry) {
    auto& registry = ZOPScreenRegistry::shared();
    registry.resetForTesting();
    ZOPComposition::install();
    const auto names = registry.classNames();
    registry.resetForTesting();
    const auto listed = listedIn("Screens");
    ASSERT_FALSE(listed.empty()) << "the map has no Screens section";
    EXPECT_EQ(differences(listed, std::set<std::string>(names.begin(), names.end())), "");
}

}  // namespace
