#include "platform/core/DesktopEntry.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"

using core::DesktopEntry;

TEST(DesktopEntry, ExecArgumentsAreQuotedAsTheSpecificationAsks) {
    struct Case {
        std::string argument;
        std::string exec;
    };
    const Case cases[] = {
        {"/usr/bin/quilvane", "/usr/bin/quilvane"},
        {"/home/a b/quilvane", "\"/home/a b/quilvane\""},
        {"/opt/$HOME/x", "\"/opt/\\\\$HOME/x\""},  // \$ in the quoted argument, its backslash doubled
        {"/tmp/100%", "/tmp/100%%"},
        {"a\"b", "\"a\\\\\"b\""},
        {"back\\slash", "\"back\\\\\\\\slash\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(DesktopEntry::execArgument(c.argument), c.exec) << c.argument;
}

TEST(DesktopEntry, EntryHandsTheLinkAsTheLastArgument) {
    const std::string text =
        DesktopEntry::entryText("quilvane", {"/opt/q/quilvane", "--settings", "/home/a b/settings.json"});
    EXPECT_NE(text.find("\nExec=/opt/q/quilvane --settings \"/home/a b/settings.json\" %u\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\nMimeType=x-scheme-handler/quilvane;\n"), std::string::npos);
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
}

TEST(DesktopEntry, DefaultHandlerIsSetOnceAndOtherLinesStay) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const std::string line = "x-scheme-handler/quilvane=quilvane.desktop\n";
    const Case cases[] = {
        {"empty file", "", "[Default Applications]\n" + line},
        {"no defaults group", "[Added Associations]\ntext/plain=gedit.desktop\n",
         "[Added Associations]\ntext/plain=gedit.desktop\n\n[Default Applications]\n" + line},
        {"defaults group last", "[Default Applications]\ntext/html=firefox.desktop\n",
         "[Default Applications]\ntext/html=firefox.desktop\n" + line},
        {"defaults group followed by another",
         "[Default Applications]\ntext/html=f.desktop\n[Added Associations]\n",
         "[Default Applications]\ntext/html=f.desktop\n" + line + "[Added Associations]\n"},
        {"another handler replaced",
         "[Default Applications]\nx-scheme-handler/quilvane=old.desktop\ntext/html=f.desktop\n"
         "[Added Associations]\nx-scheme-handler/quilvane=old.desktop\n",
         "[Default Applications]\n" + line +
             "text/html=f.desktop\n[Added Associations]\nx-scheme-handler/quilvane=old.desktop\n"},
    };
    for (const auto& c : cases) {
        const std::string once = DesktopEntry::withDefaultHandler(c.before, "quilvane");
        EXPECT_EQ(once, c.after) << c.name;
        EXPECT_EQ(DesktopEntry::withDefaultHandler(once, "quilvane"), once) << c.name << " (again)";
    }
}

TEST(DesktopEntry, InstallWritesTheEntryAndTheDefaultUnderTheXdgFolders) {
    const std::string root = core::DataFolder::file("xdg");
    setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
    std::filesystem::create_directories(root + "/config");
    ASSERT_TRUE(core::AtomicFile::write(root + "/config/mimeapps.list",
                                        "[Default Applications]\ntext/html=f.desktop\n"));
    EXPECT_TRUE(DesktopEntry::install("quilvane", {"/opt/q/quilvane"}));
    const auto entry = core::AtomicFile::read(root + "/data/applications/quilvane.desktop");
    ASSERT_TRUE(entry);
    EXPECT_NE(entry->find("Exec=/opt/q/quilvane %u"), std::string::npos);
    const auto mimeapps = core::AtomicFile::read(root + "/config/mimeapps.list");
    ASSERT_TRUE(mimeapps);
    EXPECT_EQ(*mimeapps,
              "[Default Applications]\ntext/html=f.desktop\nx-scheme-handler/quilvane=quilvane.desktop\n");

    // A line break would end the Exec line early and start a line of its own choosing.
    EXPECT_FALSE(DesktopEntry::install("quilvane", {"/opt/q/quilvane\nExec=/bin/sh"}));
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_CONFIG_HOME");
}
