/*
 * Gives plain screens their background and visit timing. Subclasses that override a hook have to
 * call this version, or the background or one half of the begin and end pair is lost.
 */
#include "app/Foundation/ZOPBaseViewController.h"

#include "app/Foundation/Categories/ClassName.h"
#include "app/Foundation/ZOPPageTiming.h"
#include "app/Foundation/ZOPTheme.h"
#include "platform/ui/views/View.h"

ZOPBaseViewController::ZOPBaseViewController() {
    setHidesBottomBarWhenPushed(true);
}

void ZOPBaseViewController::viewDidLoad() {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(theme::background());
}

void ZOPBaseViewController::viewWillAppear(bool animated) {
    ui::ViewController::viewWillAppear(animated);
    ZOPPageTiming::beginPage(rq_classNameOf(*this));
}

void ZOPBaseViewController::viewWillDisappear(bool animated) {
    ui::ViewController::viewWillDisappear(animated);
    ZOPPageTiming::endPage(rq_classNameOf(*this));
}
