/*
 * Drives the picture and contacts pickers through the ways a pick can end: a choice, a cancel, or
 * the automatic pick from the settings. A pick is opened with a callback, is answered by a call on
 * the picker or by a button of its sheet, and delivers its answer through the main loop, so the
 * tests run the loop before they read the answers. An empty optional means that the user
 * cancelled. The pickers are shared objects, which the fixtures reset around the tests.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/AtomicFile.h"
#include "platform/core/DataFolder.h"
#include "platform/core/RunLoop.h"
#include "platform/core/Settings.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/services/ContactsPicker.h"
#include "platform/services/ImagePicker.h"
#include "platform/ui/drawing/Renderer.h"
#include "platform/ui/feedback/ActionSheet.h"
#include "platform/ui/feedback/PictureSheet.h"
#include "platform/ui/views/Window.h"

namespace {

using core::RunLoop;
using namespace services;

class PickersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ImagePicker::shared().resetForTesting();
        ContactsPicker::shared().resetForTesting();
    }
    void TearDown() override {
        core::Settings::shared().setForTesting(nlohmann::json::object());
        // SetUp is virtual, so in the sheets' fixture this also runs the loop and shows the window
        // again, not only the two resets.
        SetUp();
    }
};

TEST_F(PickersTest, ImagePickerOffersTheFolderAndInjectedPicturesAndWaitsForTheUser) {
    const std::string folder = core::DataFolder::file("camera-roll");
    std::filesystem::create_directories(folder);
    // Written out of order, with one extension in capitals and one file that is no picture: the
    // list below must be sorted by name, take .JPG as well as .png, and leave out the text file.
    // The contents are plain words, so listing goes by the extension and does not decode.
    ASSERT_TRUE(core::AtomicFile::write(folder + "/b.png", "second"));
    ASSERT_TRUE(core::AtomicFile::write(folder + "/a.JPG", "first"));
    ASSERT_TRUE(core::AtomicFile::write(folder + "/notes.txt", "not a picture"));
    core::Settings::shared().setForTesting({{"photoLibraryFolder", folder}});

    auto& picker = ImagePicker::shared();
    EXPECT_TRUE(picker.isSourceAvailable(ImageSource::PhotoLibrary));
    EXPECT_FALSE(picker.isSourceAvailable(ImageSource::Camera));
    // Injected pictures come after those of the folder, which gives "third" index 2 for chooseAt
    // below.
    picker.injectImage(ImageSource::PhotoLibrary, "third");
    EXPECT_EQ(picker.images(ImageSource::PhotoLibrary),
              (std::vector<std::string>{"first", "second", "third"}));

    std::vector<std::optional<std::string>> answers;
    picker.pickImage(ImageSource::PhotoLibrary, [&](const auto& image) { answers.push_back(image); });
    RunLoop::main().runPending();
    EXPECT_TRUE(answers.empty()) << "the pick waits for the user";
    EXPECT_TRUE(picker.isPresented());
    picker.chooseAt(2);
    picker.cancel();  // nothing open any more
    RunLoop::main().runPending();
    picker.pickImage(ImageSource::PhotoLibrary, [&](const auto& image) { answers.push_back(image); });
    // The cancel comes before the loop has run, and the pick is answered all the same.
    picker.cancel();
    RunLoop::main().runPending();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], "third");
    EXPECT_FALSE(answers[1]);
    // Counts picks opened, so the cancelled one is included.
    EXPECT_EQ(picker.picksAsked(), 2);
}

// A picture of 40 x 20 pixels: red on the left half, blue on the right.
std::string redBluePicture() {
    // The whole view is blue and a red child covers its left 20 points. At scale 1.0 a point is a
    // pixel, so the colours meet exactly at column 20.
    auto picture = std::make_shared<ui::View>(ui::Rect(0, 0, 40, 20));
    picture->setBackgroundColor(ui::Color::blue());
    picture->addSubview(std::make_shared<ui::View>(ui::Rect(0, 0, 20, 20)));
    picture->subviews().front()->setBackgroundColor(ui::Color::red());
    return ui::Renderer::snapshot(*picture, 1.0).pngData();
}

TEST(ImagePickerSquare, TheKeptSquareLiesInsideThePicture) {
    struct Case {
        ui::Size size;
        std::optional<ui::Rect> wanted;
        ui::Rect kept;
    };
    // Without a wish the square is as long as the shorter side and centred: (40 - 20) / 2 = 10,
    // and (41 - 20) / 2 = 10.5 becomes 10. A wished 15 x 12 gives side 12, and its x of 30 moves
    // back to 40 - 12 = 28. A wish larger than the picture shrinks to side 20 and its corner moves
    // from -5 to 0. A picture without width keeps nothing.
    const Case cases[] = {
        {{40, 20}, std::nullopt, {10, 0, 20, 20}},
        {{20, 41}, std::nullopt, {0, 10, 20, 20}},
        {{40, 20}, ui::Rect(30, 5, 15, 12), {28, 5, 12, 12}},
        {{40, 20}, ui::Rect(-5, -5, 100, 100), {0, 0, 20, 20}},
        {{0, 20}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ImagePicker::squareCrop(c.size, c.wanted), c.kept) << c.size.width << "x" << c.size.height;
    }
}

TEST_F(PickersTest, AnEditedPickAnswersWithTheKeptSquare) {
    auto& picker = ImagePicker::shared();
    const std::string picture = redBluePicture();
    // The loop runs only once, after the last pick, so the answers are told apart by their order:
    // middle square, moved square, undecodable data, and a pick without editing.
    std::vector<std::optional<std::string>> answers;
    auto keep = [&](const auto& image) { answers.push_back(image); };

    picker.pickImage(ImageSource::PhotoLibrary, keep, true);
    EXPECT_TRUE(picker.allowsEditing());
    // No square is given, so the middle one is kept, columns 10 to 29 of the picture.
    picker.choose(picture);
    picker.pickImage(ImageSource::PhotoLibrary, keep, true);
    picker.choose(picture, ui::Rect(20, 0, 20, 20));
    picker.pickImage(ImageSource::PhotoLibrary, keep, true);
    picker.choose("no picture");
    picker.pickImage(ImageSource::PhotoLibrary, keep);
    picker.choose(picture);
    RunLoop::main().runPending();
    ASSERT_EQ(answers.size(), 4u);

    // The middle square: red on its left, blue on its right.
    const ui::Image middle = ui::Image::fromData(*answers[0]);
    ASSERT_EQ(middle.pixelWidth(), 20);
    ASSERT_EQ(middle.pixelHeight(), 20);
    // Column 2 of the square is column 12 of the picture, in the red half; column 18 is column 28,
    // in the blue half.
    EXPECT_EQ(middle.pixel(2, 10).argb(), ui::Color::red().argb());
    EXPECT_EQ(middle.pixel(18, 10).argb(), ui::Color::blue().argb());
    // The square the user moved to the right: all blue.
    const ui::Image right = ui::Image::fromData(*answers[1]);
    ASSERT_EQ(right.pixelWidth(), 20);
    // This square starts at column 20, so even its left edge is blue.
    EXPECT_EQ(right.pixel(2, 10).argb(), ui::Color::blue().argb());
    // Data that cannot be decoded has no square to cut and comes back unchanged, though editing
    // was on.
    EXPECT_EQ(*answers[2], "no picture");
    EXPECT_EQ(*answers[3], picture) << "without editing the picture comes as it is";
}

TEST_F(PickersTest, ContactsPickerAnswersOnceWithTheChosenNumber) {
    // The second contact has no number. It still counts among the contacts, but there is nothing
    // of it to pick.
    core::Settings::shared().setForTesting(
        {{"contacts",
          {{{"name", "王芳"}, {"phones", {"13800000001", "0571-88880000"}}}, {{"name", "无号码"}}}}});
    auto& picker = ContactsPicker::shared();
    ASSERT_EQ(picker.contacts().size(), 2u);
    EXPECT_EQ(picker.contacts()[0].phones.size(), 2u);

    std::vector<std::optional<ContactsPicker::Choice>> answers;
    picker.pickPhoneNumber([&](const auto& choice) { answers.push_back(choice); });
    picker.choose("王芳", "0571-88880000");
    // The pick was answered by the line above, so this choice finds none open and must not call
    // back a second time.
    picker.choose("王芳", "13800000001");
    RunLoop::main().runPending();
    ASSERT_EQ(answers.size(), 1u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->phone, "0571-88880000");
}

// What a person meets in the window: each pick shows a sheet to choose from or cancel.
class PickerSheetsTest : public PickersTest {
  protected:
    void SetUp() override {
        PickersTest::SetUp();
        RunLoop::main().runUntilIdle(5);
        window->makeKeyAndVisible();
    }
    // False if the text is not in the window or the tap did not land. The loop runs before
    // returning, so what the tap set off, such as the answer, has happened when the caller goes
    // on.
    bool tap(const std::string& text) {
        ui::View* view = host::TestDriver::findText(*window, text);
        if (view == nullptr) return false;
        const bool tapped = host::TestDriver::tap(*view);
        RunLoop::main().runPending();
        return tapped;
    }
    // The pickers' sheets appear in this window, where tap() and findText look for their texts.
    std::shared_ptr<ui::Window> window = std::make_shared<ui::Window>();
};

TEST_F(PickerSheetsTest, ThePhotoLibraryAndTheCameraListTheirPicturesToChooseFrom) {
    const std::string red = redBluePicture();
    auto& picker = ImagePicker::shared();
    picker.injectImage(ImageSource::PhotoLibrary, "album 1");
    picker.injectImage(ImageSource::PhotoLibrary, red);
    picker.injectImage(ImageSource::Camera, "frame 1");
    std::vector<std::optional<std::string>> answers;
    const auto keep = [&](const auto& image) { answers.push_back(image); };

    picker.pickImage(ImageSource::PhotoLibrary, keep);
    // The sheet is there as soon as the pick is opened, without a turn of the loop.
    auto sheets = ui::PictureSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->title(), ImagePicker::kLibraryTitle);
    EXPECT_EQ(sheets[0]->count(), 2u);
    EXPECT_TRUE(host::TestDriver::findText(*window, "照片 1"));
    // The captions count from 1 while chooseAt counts from 0, so this is index 1, the red and blue
    // picture. The first entry cannot be decoded, yet it is listed too.
    ASSERT_TRUE(tap("照片 2"));
    EXPECT_TRUE(ui::PictureSheet::visibleSheets().empty()) << "choosing closes the sheet";

    picker.pickImage(ImageSource::Camera, keep);
    sheets = ui::PictureSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->title(), ImagePicker::kCameraTitle);
    EXPECT_EQ(sheets[0]->count(), 1u);
    ASSERT_TRUE(tap(ui::PictureSheet::kCancelTitle));
    EXPECT_TRUE(ui::PictureSheet::visibleSheets().empty());

    // An answer from outside the sheet (a test's) closes it too.
    picker.pickImage(ImageSource::PhotoLibrary, keep);
    picker.chooseAt(0);
    RunLoop::main().runPending();
    EXPECT_TRUE(ui::PictureSheet::visibleSheets().empty());
    // In the order of the picks: the tapped picture, the cancel, and index 0 of the library.
    EXPECT_EQ(answers, (std::vector<std::optional<std::string>>{red, std::nullopt, "album 1"}));
}

TEST_F(PickerSheetsTest, TheContactsPickerListsEveryNumber) {
    core::Settings::shared().setForTesting(
        {{"contacts",
          {{{"name", "王芳"}, {"phones", {"13800000001", "0571-88880000"}}}, {{"name", "无号码"}}}}});
    auto& picker = ContactsPicker::shared();
    std::vector<std::optional<ContactsPicker::Choice>> answers;
    const auto keep = [&](const auto& choice) { answers.push_back(choice); };

    picker.pickPhoneNumber(keep);
    auto sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0]->title(), ContactsPicker::kSheetTitle);
    // The contact without a number gets no button.
    EXPECT_EQ(sheets[0]->numberOfButtons(), 3) << "two numbers and cancel";
    // The button is found by its title, which line() builds from the name and the number, so the
    // test need not know how the two are joined.
    ASSERT_TRUE(sheets[0]->pressButton(ContactsPicker::line("王芳", "0571-88880000")));
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty());

    picker.pickPhoneNumber(keep);
    sheets = ui::ActionSheet::visibleSheets();
    ASSERT_EQ(sheets.size(), 1u);
    ASSERT_TRUE(sheets[0]->pressButton(ContactsPicker::kCancelTitle));
    // This third pick is answered by the picker itself and not by a button; its sheet has to close
    // as well.
    picker.pickPhoneNumber(keep);
    picker.choose("王芳", "13800000001");
    RunLoop::main().runPending();
    EXPECT_TRUE(ui::ActionSheet::visibleSheets().empty()) << "an answer from outside closes the sheet";
    ASSERT_EQ(answers.size(), 3u);
    ASSERT_TRUE(answers[0]);
    EXPECT_EQ(answers[0]->phone, "0571-88880000");
    EXPECT_FALSE(answers[1]);
    ASSERT_TRUE(answers[2]);
    EXPECT_EQ(answers[2]->phone, "13800000001");
}

TEST_F(PickersTest, AutoPickChoosesTheFirstAtOnce) {
    // The first contact has no number, so the automatic pick must pass over it to the first one
    // that can answer.
    core::Settings::shared().setForTesting(
        {{"autoPick", true},
         {"contacts", {{{"name", "无号码"}}, {{"name", "李雷"}, {"phones", {"13900000002"}}}}}});
    ImagePicker::shared().injectImage(ImageSource::Camera, "frame");
    std::optional<ContactsPicker::Choice> contact;
    std::optional<std::string> image;
    ContactsPicker::shared().pickPhoneNumber([&](const auto& choice) { contact = choice; });
    ImagePicker::shared().pickImage(ImageSource::Camera, [&](const auto& picked) { image = picked; });
    // Nobody chooses or cancels here; running the loop is enough for both answers to arrive.
    RunLoop::main().runPending();
    ASSERT_TRUE(contact);
    EXPECT_EQ(contact->name, "李雷");
    EXPECT_EQ(image, "frame");
}

}  // namespace
