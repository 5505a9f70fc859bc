/*
 * Meets the HostWindow from outside, with the events a desktop sends, the pixels its screen shows
 * and the accessibility tree a reader walks, and checks the effect on the ui views within. SetUp
 * lays an empty content view in a ui window and puts the HostWindow over it, not yet open; tests
 * that need it on the screen show it themselves. The run loop is shared between tests and in most
 * of them moves only when told to, so it is drained before and after each.
 */
#include "platform/host/window/HostWindow.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWheelEvent>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/host/loop/RealTimeLoop.h"
#include "platform/host/reader/AccessibleTree.h"
#include "platform/host/window/GuiApplication.h"
#include "platform/ui/controllers/IntroPager.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/drawing/Image.h"
#include "platform/ui/lists/ScrollView.h"
#include "platform/ui/views/Window.h"
#include "platform/ui/views/WindowRoot.h"

namespace {

// The program's desktop window as the window manager, the wheel and a screen reader meet it.
class HostWindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host::ensureGuiApplication();
        core::RunLoop::main().runUntilIdle(5);
        window = std::make_shared<ui::Window>();
        content = std::make_shared<ui::View>(window->bounds());
        window->setRootView(content);
        hostWindow = std::make_unique<host::HostWindow>(window);
    }
    void TearDown() override {
        // The HostWindow goes first, so work still waiting in the loop runs without it while the
        // ui window and its content are alive.
        hostWindow.reset();
        core::RunLoop::main().runUntilIdle(5);
    }

    // A wheel event as the desktop sends it to the window at `at`.
    void wheel(QPointF at, QPoint pixels, QPoint angle) {
        // The angle is in eighths of a degree, so 120 is one 15 degree notch of a common mouse
        // wheel. A touchpad also gives pixels.
        QWheelEvent event(at, hostWindow->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QGuiApplication::sendEvent(hostWindow.get(), &event);
    }

    std::shared_ptr<ui::Window> window;
    std::shared_ptr<ui::View> content;
    std::unique_ptr<host::HostWindow> hostWindow;
};

TEST_F(HostWindowTest, TheWindowManagerIsToldOneSizeAndOffersNoMaximising) {
    const QSize phone(static_cast<int>(window->bounds().width()),
                      static_cast<int>(window->bounds().height()));
    EXPECT_EQ(hostWindow->size(), phone);
    // Equal smallest and largest sizes are what keep the window from being resized.
    EXPECT_EQ(hostWindow->minimumSize(), phone);
    EXPECT_EQ(hostWindow->maximumSize(), phone);
    EXPECT_FALSE(hostWindow->flags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(hostWindow->flags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(hostWindow->flags().testFlag(Qt::WindowCloseButtonHint));
}

TEST_F(HostWindowTest, TheDesktopShowsTheContentFromTheFirstFrameOnAndEveryChange) {
    // The colour the desktop shows at `at` (points) once the window has painted, waiting up to a second for
    // `expected` (frames follow changes at the frame timer's pace).
    const auto shownAt = [&](QPoint at, QRgb expected) {
        QElapsedTimer clock;
        clock.start();
        QRgb pixel = 0;
        // Looks at least once and stops at the first match. After a second without one the last
        // pixel seen is returned, so the failed check names the wrong colour.
        do {
            QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
            // Read from the screen, not from the views, so only what was really painted counts. A
            // grab narrower than the window, such as an empty one, is passed over. With a grab 750
            // pixels wide of a window 375 wide, the point (125, 225) is read at (250, 450).
            const QImage frame = hostWindow->screen()->grabWindow(hostWindow->winId()).toImage();
            // In the grab's own pixels, whatever their ratio to points.
            if (frame.width() >= hostWindow->width())
                pixel = frame.pixel(at * frame.width() / hostWindow->width());
        } while (pixel != expected && clock.elapsed() < 1000);
        return pixel;
    };
    content->setBackgroundColor(ui::Color(1, 0, 0));
    hostWindow->open();
    ASSERT_TRUE(hostWindow->isVisible());
    EXPECT_EQ(shownAt({0, 0}, qRgb(255, 0, 0)), qRgb(255, 0, 0));
    // The last point of a window of 375 x 667, so the colour reaches the far corner too.
    EXPECT_EQ(shownAt({374, 666}, qRgb(255, 0, 0)), qRgb(255, 0, 0));

    auto box = std::make_shared<ui::View>(ui::Rect(100, 200, 50, 50));
    box->setBackgroundColor(ui::Color(0, 0, 1));
    content->addSubview(box);
    EXPECT_EQ(shownAt({125, 225}, qRgb(0, 0, 255)), qRgb(0, 0, 255));
    // Left of the box, which starts at x 100: the change must not spoil what lies around it.
    EXPECT_EQ(shownAt({50, 225}, qRgb(255, 0, 0)), qRgb(255, 0, 0));
}

TEST_F(HostWindowTest, TheApplicationsWorkWaitsUntilTheWindowIsOnTheScreen) {
    host::RealTimeLoop::shared().start();
    int ran = 0;
    bool shownWhenRun = false;
    // Posted before the window opens, so the work is already waiting while open() runs and could
    // run too early.
    core::RunLoop::main().post([&] {
        ++ran;
        shownWhenRun = hostWindow->isVisible();
    });
    hostWindow->open();
    EXPECT_EQ(ran, 0) << "the work ran while the window was being shown";

    QElapsedTimer clock;
    clock.start();
    while (ran == 0 && clock.elapsed() < 2000) QGuiApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(shownWhenRun);
    // The loop is shared, and other tests move its time by hand with advance(), so real time is
    // switched off again.
    core::RunLoop::main().setRealTime(false);
}

TEST_F(HostWindowTest, AMinimisedWindowIsRestoredWhenBroughtToTheFront) {
    hostWindow->showMinimized();
    // Without this the checks below could pass on a window that was never minimised.
    ASSERT_TRUE(hostWindow->windowStates().testFlag(Qt::WindowMinimized));
    hostWindow->bringToFront();
    EXPECT_FALSE(hostWindow->windowStates().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(hostWindow->isVisible());
}

TEST_F(HostWindowTest, TheWheelScrollsTheContentUnderThePointerWithoutTouchingIt) {
    auto list = std::make_shared<ui::ScrollView>(ui::Rect(0, 100, 375, 400));
    list->setContentSize({375, 2000});
    int pressed = 0;
    // A button fills the part of the list under the pointer, so a wheel turn mistaken for a touch
    // would show as a press.
    auto row = std::make_shared<ui::Button>(ui::Rect(0, 0, 375, 400));
    row->addAction(ui::TouchUpInside, [&](ui::Control&) { ++pressed; });
    list->addSubview(row);
    content->addSubview(list);
    struct Case {
        const char* what;
        QPoint pixels, angle;
        double offset;
    };
    // Turning down gives negative angles and raises the offset. The second case carries both
    // pixels and an angle, and the pixels decide: 5 points, not half a notch. The offset runs from
    // one notch to a notch and 5, and ends at 5.
    const Case cases[] = {
        {"a notch of the wheel", {}, {0, -120}, ui::ScrollView::kWheelNotch},
        {"a touchpad's pixels, as they come", {0, -5}, {0, -60}, 5},
        {"a notch back up", {}, {0, 120}, -ui::ScrollView::kWheelNotch},
    };
    double expected = 0;
    for (const Case& c : cases) {
        wheel({200, 300}, c.pixels, c.angle);
        expected += c.offset;
        EXPECT_DOUBLE_EQ(list->contentOffset().y, expected) << c.what;
        EXPECT_FALSE(window->isTouchDown()) << c.what;
    }
    // Two seconds of the loop's time are enough to show a list that would coast on after the wheel
    // stops.
    core::RunLoop::main().advance(2.0);
    EXPECT_DOUBLE_EQ(list->contentOffset().y, expected) << "nothing flings on";
    EXPECT_EQ(pressed, 0);
    // Outside the list nothing scrolls.
    wheel({200, 600}, {}, {0, -120});
    // The list ends at y 500 and the pointer was at 600.
    EXPECT_DOUBLE_EQ(list->contentOffset().y, expected);
}

TEST_F(HostWindowTest, ThePhoneIsDrawnSmallerOnAScreenTooSmallForIt) {
    struct Case {
        const char* what;
        ui::Size free;
        double titleBar;
        double zoom;
    };
    // The zoom is the smaller of the width's and the height's share, and at most 1. For 640 x 512
    // with a title bar of 15, the height leaves 497 / 667, about 0.745, while the width has room.
    // For 300 x 1000 the width decides, with 0.8.
    const Case cases[] = {
        {"a screen with room to spare", {1280, 1024}, 30, 1.0},
        {"exactly the phone and its title bar", {375, 697}, 30, 1.0},
        {"750 x 1334 at scale 2 on 1024 pixels: 512 high", {640, 512}, 15, (512.0 - 15) / 667},
        {"a narrow screen", {300, 1000}, 30, 300.0 / 375},
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(host::HostWindow::zoomFor({375, 667}, c.free, c.titleBar), c.zoom) << c.what;
    }

    // A screen 512 high (1024 pixels at scale 2): the window fits it, and the pointer and a screen reader
    // find the content where it is drawn.
    int pressed = 0;
    auto button = std::make_shared<ui::Button>(ui::Rect(100, 500, 100, 100));
    button->addAction(ui::TouchUpInside, [&](ui::Control&) { ++pressed; });
    content->addSubview(button);
    hostWindow->fitIn({640, 512}, 15);
    const double zoom = hostWindow->zoom();
    ASSERT_DOUBLE_EQ(zoom, (512.0 - 15) / 667);
    EXPECT_LE(hostWindow->height(), 512 - 15);
    // 375 x 0.745 is about 279.4, so the window is 279 wide.
    EXPECT_EQ(hostWindow->width(), qRound(375 * zoom));
    EXPECT_EQ(hostWindow->minimumSize(), hostWindow->size()) << "still one size";
    EXPECT_EQ(hostWindow->maximumSize(), hostWindow->size());
    // Takes a place in the window's own coordinates, so callers multiply content points by the
    // zoom. The release names no held button, since that field tells the state after the event.
    const auto click = [&](QPointF at) {
        for (const auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, hostWindow->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QGuiApplication::sendEvent(hostWindow.get(), &event);
        }
        core::RunLoop::main().runUntilIdle(1);
    };
    // The button's middle, (150, 550), is drawn near (111.8, 409.8). Taken without the zoom, that
    // place would lie above the button's top at 500 and miss it.
    click({150 * zoom, 550 * zoom});
    EXPECT_EQ(pressed, 1) << "the button where it is drawn";
    click({150 * zoom, 450 * zoom});
    EXPECT_EQ(pressed, 1) << "above it";
    QAccessibleInterface* reader = host::AccessibleTree::interfaceFor(button.get());
    ASSERT_NE(reader, nullptr);
    const QRect drawn = reader->rect();
    // The reader's rectangle is in screen pixels and the window's place in points, so the origin
    // and the expected sizes are multiplied by the pixel ratio. One pixel either way is left for
    // rounding.
    const qreal ratio = hostWindow->devicePixelRatio();
    const QPoint origin = hostWindow->mapToGlobal(QPoint(0, 0)) * ratio;
    EXPECT_NEAR(drawn.x() - origin.x(), 100 * zoom * ratio, 1);
    EXPECT_NEAR(drawn.y() - origin.y(), 500 * zoom * ratio, 1);
    EXPECT_NEAR(drawn.width(), 100 * zoom * ratio, 1);
}

// A page picture of one colour.
ui::Image page(const ui::Color& color) {
    return ui::Image::solid(color, {375, 667});
}

TEST_F(HostWindowTest, AScreenReaderReadsTheIntroByItsTextsAndPressesItsWayOn) {
    int entered = 0;
    // The three pictures are alike, so only the texts can tell the pages apart.
    auto pager = std::make_shared<ui::IntroPager>(
        std::vector<ui::Image>{page(ui::Color::white()), page(ui::Color::white()), page(ui::Color::white())},
        [&] { ++entered; });
    const std::vector<std::string> texts{"家门口的好物 社区里的商店", "邻里团购 和邻居一起买",
                                         "社区生活 管家服务"};
    pager->setPageTexts(texts);
    pager->setEnterButton("立即体验", {0.3, 0.78, 0.4, 0.1});
    ui::WindowRoot::setRootViewController(*window, pager);
    // The views get their places before the reader asks for them.
    window->layoutIfNeeded();

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(hostWindow.get());
    // The pages' panel, then its dots, which say where the reader is and which the keyboard stops at.
    ASSERT_EQ(root->childCount(), 2);
    QAccessibleInterface* pages = root->child(0);
    QAccessibleInterface* dots = root->child(1);
    EXPECT_EQ(dots->text(QAccessible::Name).toStdString(), "第 1 页，共 3 页");
    EXPECT_TRUE(dots->state().focusable);
    ASSERT_NE(pages->actionInterface(), nullptr);
    EXPECT_EQ(pages->text(QAccessible::Name).toStdString(), texts[0]) << "the panel is named by its page";
    std::vector<std::string> read;
    QAccessibleInterface* wayOn = nullptr;
    // Pictures are gathered in the order the reader meets them, so the comparison below also fails
    // on a page out of order, missing or named twice. The button is kept for the last page.
    for (int i = 0; i < pages->childCount(); ++i) {
        QAccessibleInterface* child = pages->child(i);
        if (child->role() == QAccessible::Graphic)
            read.push_back(child->text(QAccessible::Name).toStdString());
        if (child->role() == QAccessible::Button) wayOn = child;
    }
    EXPECT_EQ(read, texts);
    ASSERT_NE(wayOn, nullptr);
    EXPECT_EQ(wayOn->text(QAccessible::Name).toStdString(), "立即体验");
    // The button is in the tree from the start, so its state has to tell the reader that it is not
    // in view yet.
    EXPECT_TRUE(wayOn->state().offscreen) << "it lies on the last page";

    // The reader turns the pages; the panel's name follows, and on the last page the button goes on.
    for (int turn = 1; turn <= 2; ++turn) {
        // Two turns lead from the first page to the third, and the turn's number is also the index
        // of the text now due.
        pages->actionInterface()->doAction(QAccessibleActionInterface::scrollRightAction());
        window->layoutIfNeeded();
        EXPECT_EQ(pages->text(QAccessible::Name).toStdString(), texts[static_cast<std::size_t>(turn)]);
    }
    EXPECT_EQ(dots->text(QAccessible::Name).toStdString(), "第 3 页，共 3 页");
    // The same interface is asked again, so its state has to follow the pages and not stay as
    // first read.
    EXPECT_FALSE(wayOn->state().offscreen);
    ASSERT_TRUE(wayOn->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    wayOn->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Gives the press time on the loop to take effect; the count then shows that it entered once
    // and not twice.
    core::RunLoop::main().advance(1.0);
    EXPECT_EQ(entered, 1);
}

}  // namespace
