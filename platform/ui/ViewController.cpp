/*
 * Loads a controller's view on demand and runs the appearance, presentation and containment rules
 * around it. beginAppearance() and endAppearance() move one state per controller and pass the
 * change down to its children. Presenting and dismissing both gather the leaving controllers and
 * the coming one and hand them to runTransition(), which changes the views at once and leaves the
 * did-callbacks to the main queue. Presentation links sit on the containment root, so a child and
 * its containers share them. A presenter must be held by a std::shared_ptr, since
 * shared_from_this() is called on it.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/base/Dispatch.h"
#include "platform/base/Log.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"

namespace ui {

// The root view a controller makes for itself: it tells its controller around its
// layout pass.
class ViewController::RootView final : public View {
public:
    RootView(Rect frame, std::weak_ptr<ViewController> owner) : View(frame), owner_(std::move(owner)) {}
    void layoutSubviews() override {
        // Without an owner, because the controller is gone or was not yet held by a shared_ptr
        // when it made the view, the pass does nothing.
        auto owner = owner_.lock();
        if (!owner) return;
        owner->viewWillLayoutSubviews();
        owner->layoutContentViews();
        owner->viewDidLayoutSubviews();
    }

private:
    // Weak, because the controller owns this view and a strong link back would keep both alive for
    // good.
    std::weak_ptr<ViewController> owner_;
};

ViewController::ViewController() = default;

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
    if (!view_) {
        // An override must hand its view to setView() and not ask for view(), which would start
        // loading again without end. If it sets none, a plain root view is used. viewDidLoad()
        // runs with view_ already set, so it can call view().
        loadView();
        if (!view_) view_ = std::make_shared<RootView>(Screen::bounds(), weak_from_this());
        viewDidLoad();
    }
    return view_;
}

// A view set before any was loaded counts as loaded, so viewDidLoad() does not run for it. After
// setting null, the next view() loads again and calls viewDidLoad() again.
void ViewController::setView(std::shared_ptr<View> view) { view_ = std::move(view); }

void ViewController::loadView() { view_ = std::make_shared<RootView>(Screen::bounds(), weak_from_this()); }

void ViewController::setTitle(const std::string& title) {
    title_ = title;
    navigationItem()->setTitle(title);
    tabBarItem()->setTitle(title);
}

Rect ViewController::safeAreaLayoutGuideFrame() {
    auto v = view();
    return v->bounds().insetBy(v->safeAreaInsets());
}

// --- Appearance ---------------------------------------------------------------

void ViewController::beginAppearance(bool appearing, bool animated) {
    // The state changes before the callback, so a nested call in the same direction is ignored.
    // Reversing midway is allowed: from Appearing, a call with false goes to Disappearing.
    if (appearing) {
        if (isAppearing()) return;
        appearance_ = Appearance::Appearing;
        viewWillAppear(animated);
    } else {
        if (!isAppearing()) return;
        appearance_ = Appearance::Disappearing;
        viewWillDisappear(animated);
    }
    forwardAppearance(true, appearing, animated);
}

void ViewController::endAppearance(bool appearing, bool animated) {
    // Drops the end of a reversed transition. If a dismissal turns a presenter from Disappearing
    // to Appearing, the first transition's endAppearance(false) finds Appearing and returns; the
    // second one's endAppearance(true) then reaches Appeared.
    if (appearance_ != (appearing ? Appearance::Appearing : Appearance::Disappearing)) return;
    appearance_ = appearing ? Appearance::Appeared : Appearance::Disappeared;
    if (appearing) viewDidAppear(animated);
    else viewDidDisappear(animated);
    forwardAppearance(false, appearing, animated);
}

// A transition begins for the children whose views are inside this controller's
// view; it ends for every child that began it (the state guards skip the rest).
void ViewController::forwardAppearance(bool begin, bool appearing, bool animated) {
    // Copied, because a callback may add or remove children while the loop runs.
    const auto children = children_;
    for (const auto& child : children) {
        if (begin) {
            if (!view_ || !child->view_ || !child->view_->isDescendantOf(view_.get())) continue;
            child->beginAppearance(appearing, animated);
        } else {
            child->endAppearance(appearing, animated);
        }
    }
}

void ViewController::runTransition(const std::vector<std::shared_ptr<ViewController>>& from,
                                   const std::shared_ptr<ViewController>& to, bool animated,
                                   const std::function<void()>& changeViews, std::function<void()> cleanUp,
                                   std::function<void()> completion) {
    // The coming controller's view (and a container's child views) load before
    // anything is told it will appear.
    if (to) to->view();
    for (const auto& c : from) c->beginAppearance(false, animated);
    if (to) to->beginAppearance(true, animated);
    if (changeViews) changeViews();
    // Holds the controllers by value, which keeps them alive until the queue runs this, even after
    // a dismissal has cut the links that owned them. cleanUp() comes first so that the
    // did-callbacks see its result, such as isBeingPresented() being false again.
    auto finish = [from, to, animated, cleanUp = std::move(cleanUp), completion = std::move(completion)] {
        if (cleanUp) cleanUp();
        for (const auto& c : from) c->endAppearance(false, animated);
        if (to) to->endAppearance(true, animated);
        if (completion) completion();
    };
    if (animated) base::Dispatch::main().after(kTransitionDuration, std::move(finish));
    else base::Dispatch::main().async(std::move(finish));
}

void ViewController::relayoutView() {
    if (!view_) return;
    view_->setNeedsLayout();
    view_->layoutIfNeeded();
}

// --- Presentation -------------------------------------------------------------

ViewController* ViewController::containmentRoot() {
    ViewController* c = this;
    while (auto parent = c->parent_.lock()) c = parent.get();
    return c;
}

const ViewController* ViewController::containmentRoot() const {
    // The walk only reads parent links, so the cast changes no state.
    return const_cast<ViewController*>(this)->containmentRoot();
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
    return containmentRoot()->presented_;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
    return containmentRoot()->presenting_.lock();
}

void ViewController::presentViewController(std::shared_ptr<ViewController> controller, bool animated,
                                           std::function<void()> completion) {
    ViewController* presenter = containmentRoot();
    // All checks come before the first link is set, so a refused call leaves both controllers as
    // they were.
    if (!controller || controller.get() == presenter || controller.get() == this) {
        base::log("presentViewController: nothing to present");
        return;
    }
    if (presenter->presented_) {
        base::log("presentViewController: refused, the presenter is already presenting a controller");
        return;
    }
    if (!controller->presenting_.expired() || !controller->parent_.expired()) {
        base::log("presentViewController: refused, the controller is already presented or a child");
        return;
    }
    Window* window = presenter->view_ ? presenter->view_->window() : nullptr;
    if (!window) {
        base::log("presentViewController: refused, the presenter's view is not in a window");
        return;
    }

    auto self = presenter->shared_from_this();
    auto windowRef = std::weak_ptr<View>(window->shared_from_this());
    // Set before view() below loads the view, so viewDidLoad() can already read
    // presentingViewController() and isBeingPresented().
    presenter->presented_ = controller;
    controller->presenting_ = self;
    controller->beingPresented_ = true;

    const ModalPresentationStyle style = controller->modalPresentationStyle_;
    const bool covers = style == ModalPresentationStyle::FullScreen;
    auto view = controller->view();
    view->setFrame(style == ModalPresentationStyle::OverCurrentContext
                       ? presenter->view_->convertRectToView(presenter->view_->bounds(), nullptr)
                       : window->bounds());

    std::vector<std::shared_ptr<ViewController>> from;
    // For the other styles the list stays empty, and the presenter keeps its appearance state and
    // gets no callbacks.
    if (covers) from.push_back(self);
    runTransition(
        from, controller, animated,
        [windowRef, view] {
            if (auto w = windowRef.lock()) w->addSubview(view);
        },
        [self, controller, covers] {
            controller->beingPresented_ = false;
            // A full-screen presentation takes the presenter's view off screen
            // once it is over (unless it was dismissed in the meantime).
            if (!covers || self->presented_ != controller || !self->view_) return;
            auto superview = self->view_->superview();
            if (!superview) return;
            const auto& siblings = superview->subviews();
            auto it = std::find(siblings.begin(), siblings.end(), self->view_);
            // The index must be read before the view is removed. With subviews [presenter,
            // presented] it is 0, and the dismissal inserts the view at 0 again.
            self->coveredSuperview_ = superview;
            self->coveredIndex_ = size_t(it - siblings.begin());
            self->view_->removeFromSuperview();
        },
        std::move(completion));
}

void ViewController::dismissViewControllerAnimated(bool animated, std::function<void()> completion) {
    ViewController* root = containmentRoot();
    // A controller on its way out does not pass the request on to its presenter.
    if (root->beingDismissed_) return;
    // If A presents B and B presents C, a call on B removes C. A second call on B finds nothing
    // presented and asks A, which removes B.
    if (root->presented_) {
        root->dismissPresented(animated, std::move(completion));
        return;
    }
    if (auto presenter = root->presenting_.lock()) presenter->dismissViewControllerAnimated(animated, std::move(completion));
}

void ViewController::dismissPresented(bool animated, std::function<void()> completion) {
    // The whole chain above this presenter goes, the top one first.
    std::vector<std::shared_ptr<ViewController>> chain;
    // If this presents B and B presents C, the list ends up as C, B. When C has already covered B
    // full screen, B is Disappeared, and the state guard spares it a second round of callbacks.
    for (auto c = presented_; c; c = c->presented_) chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    // The links still stand during the will-disappear callbacks, so without this flag a dismiss
    // called from there would reach the presenter again.
    for (const auto& c : chain) c->beingDismissed_ = true;

    auto self = shared_from_this();
    runTransition(
        chain, self, animated,
        [self, chain] {
            // Cutting the links lets each controller be presented again; the captured chain still
            // owns them until the transition ends.
            for (const auto& c : chain) {
                if (c->view_) c->view_->removeFromSuperview();
                c->presented_.reset();
                c->presenting_.reset();
                c->coveredSuperview_.reset();
            }
            self->presented_.reset();
            // The superview is recorded only once a full-screen presentation has finished, so a
            // presenter that never left the screen is not inserted again. A view that has since
            // been placed elsewhere stays there.
            if (auto superview = self->coveredSuperview_.lock(); superview && self->view_ && !self->view_->superview()) {
                superview->insertSubviewAt(self->view_, self->coveredIndex_);
            }
            self->coveredSuperview_.reset();
        },
        [chain] {
            for (const auto& c : chain) c->beingDismissed_ = false;
        },
        std::move(completion));
}

// --- Children and containers ----------------------------------------------------

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
    if (!child || child.get() == this) return;
    // Adding the same child again keeps its position and does not call the hook.
    if (child->parent_.lock().get() == this) return;
    // The child leaves its old parent first, so the old parent's hook runs before this one's.
    child->removeFromParentViewController();
    children_.push_back(child);
    child->parent_ = weak_from_this();
    childViewControllersDidChange();
}

void ViewController::removeFromParentViewController() {
    auto parent = parent_.lock();
    if (!parent) return;
    // The parent's list may hold the last reference; this one keeps the object alive past the
    // erase.
    auto keep = shared_from_this();
    std::erase_if(parent->children_, [this](const auto& c) { return c.get() == this; });
    parent_.reset();
    parent->childViewControllersDidChange();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
    // Starts at the parent, so a navigation controller asking for its own gets an outer one or
    // null.
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
        if (auto nav = std::dynamic_pointer_cast<NavigationController>(p)) return nav;
    }
    return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
    for (auto p = parent_.lock(); p; p = p->parent_.lock()) {
        if (auto tabs = std::dynamic_pointer_cast<TabBarController>(p)) return tabs;
    }
    return nullptr;
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
    if (!navigationItem_) {
        navigationItem_ = std::make_shared<NavigationItem>();
        navigationItem_->setTitle(title_);
    }
    return navigationItem_;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
    // setTabBarItem() with null clears the item, and the next call makes a new one with the
    // current title.
    if (!tabBarItem_) {
        tabBarItem_ = std::make_shared<TabBarItem>();
        tabBarItem_->setTitle(title_);
    }
    return tabBarItem_;
}

}  // namespace ui
