// A list or a field holds its delegate and data source weakly: once they are gone it asks nobody, so their
// owner need not take itself off the list before it goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/RunLoop.h"
#include "platform/core/WatchedPointer.h"
#include "platform/host/driver/TestDriver.h"
#include "platform/ui/lists/CollectionView.h"
#include "platform/ui/lists/CollectionViewFlowLayout.h"
#include "platform/ui/lists/TableView.h"
#include "platform/ui/text/TextField.h"
#include "platform/ui/views/Window.h"

namespace ui {
namespace {

// Three rows; counts what it was asked.
class Rows : public TableViewDataSource, public TableViewDelegate {
  public:
    // Keeps a reference to the caller's counter and not a count of its own, so a test can still
    // read the number after this object has been destroyed.
    explicit Rows(int& asked) : asked_(asked) {}
    std::int64_t numberOfRows(TableView&, std::int64_t) override {
        ++asked_;
        return 3;
    }
    std::shared_ptr<TableViewCell> cellForRow(TableView&, const IndexPath&) override {
        ++asked_;
        return std::make_shared<TableViewCell>(TableViewCell::Style::Default, "row");
    }
    void scrollViewDidScroll(ScrollView&) override { ++asked_; }

  private:
    int& asked_;
};

class Items : public CollectionViewDataSource, public CollectionViewDelegate {
  public:
    explicit Items(int& asked) : asked_(asked) {}
    std::int64_t numberOfItems(CollectionView&, std::int64_t) override {
        ++asked_;
        return 3;
    }
    std::shared_ptr<CollectionViewCell> cellForItem(CollectionView& view, const IndexPath& path) override {
        ++asked_;
        // Relies on a cell class registered under "item"; the test does that before its first
        // reload.
        return view.dequeueReusableCell("item", path);
    }

  private:
    int& asked_;
};

class Editing : public TextFieldDelegate {
  public:
    explicit Editing(int& asked) : asked_(asked) {}
    bool textFieldShouldBeginEditing(TextField&) override {
        ++asked_;
        return true;
    }

  private:
    int& asked_;
};

class WeakDelegateTest : public ::testing::Test {
  protected:
    WeakDelegateTest() { window->makeKeyAndVisible(); }
    // A destructor's body runs before the members are destroyed, so whatever is still queued on
    // the main run loop runs while the window and the counter exist.
    ~WeakDelegateTest() override { core::RunLoop::main().runUntilIdle(); }

    std::shared_ptr<Window> window = std::make_shared<Window>(Rect(0, 0, 375, 667));
    int asked = 0;
};

TEST_F(WeakDelegateTest, ATableWhoseDelegateAndDataSourceAreGoneAsksNobody) {
    auto table = std::make_shared<TableView>(Rect(0, 0, 375, 300));
    window->addSubview(table);
    // The unique_ptr is the only owner: the table is given bare pointers, so the reset below
    // really destroys the object while the table lives on.
    auto rows = std::make_unique<Rows>(asked);
    table->setDataSource(rows.get());
    table->setDelegate(rows.get());
    table->reloadData();
    table->layoutIfNeeded();
    // Shows that a living source is asked at all; without this, the zero at the end would prove
    // nothing.
    EXPECT_GT(asked, 0);
    EXPECT_EQ(table->delegate(), rows.get());

    rows.reset();
    EXPECT_EQ(table->dataSource(), nullptr);
    EXPECT_EQ(table->delegate(), nullptr);
    // Drops what the first reload counted, so the last check sees only calls made after the object
    // went.
    asked = 0;
    table->reloadData();
    // The reload tries the data source's side and the scroll the delegate's, since
    // scrollViewDidScroll adds to the same counter.
    table->setContentOffset(Point(0, 20), false);
    table->layoutIfNeeded();
    EXPECT_EQ(asked, 0);
}

TEST_F(WeakDelegateTest, ACollectionAndAFieldForgetTheirsToo) {
    auto layout = std::make_shared<CollectionViewFlowLayout>();
    auto collection = std::make_shared<CollectionView>(Rect(0, 0, 375, 300), layout);
    collection->registerCellClass<CollectionViewCell>("item");
    window->addSubview(collection);
    auto items = std::make_unique<Items>(asked);
    collection->setDataSource(items.get());
    collection->setDelegate(items.get());
    collection->reloadData();
    collection->layoutIfNeeded();
    EXPECT_GT(asked, 0);
    // One object played both roles here too, so a call through either would show up in the count.
    items.reset();
    EXPECT_EQ(collection->dataSource(), nullptr);
    asked = 0;
    collection->reloadData();
    collection->layoutIfNeeded();
    EXPECT_EQ(asked, 0);

    auto field = std::make_shared<TextField>(Rect(0, 320, 200, 30));
    window->addSubview(field);
    // The delegate goes before the field is ever touched, so the tap is the first occasion to ask
    // it. The tap must still report success, and the count stays at the zero set above.
    auto editing = std::make_unique<Editing>(asked);
    field->setDelegate(editing.get());
    editing.reset();
    EXPECT_EQ(field->delegate(), nullptr);
    EXPECT_TRUE(host::TestDriver::tap(*field));
    EXPECT_EQ(asked, 0);
}

TEST_F(WeakDelegateTest, ACopyOfADelegateHasALifeOfItsOwn) {
    auto original = std::make_unique<Editing>(asked);
    // The copy shares the counter but is a separate object. If copying also took over what
    // watchers of the original look at, destroying the original would empty toCopy although the
    // copy is still there.
    Editing copy = *original;
    core::WatchedPointer<TextFieldDelegate> toCopy(&copy);
    original.reset();
    EXPECT_EQ(toCopy.get(), &copy);
}

}  // namespace
}  // namespace ui
