// Who deletes a group view's children: the group deletes the views made with
// it as their parent, exactly once; it never deletes a view it was lent, one
// that was taken out of it, or one deleted before it.
// The sanitizer build reports any leak or second delete.
#include "WindowTestFixture.h"

#include "framework/views/GroupView.h"

#include <memory>

using namespace NSHarrowen;

namespace {

// A view that counts the live views of its kind.
class CCountedView : public CView {
public:
    explicit CCountedView(CGroupView* parent = nullptr) : CView(parent, CRect(0, 0, 10, 10)) { ++alive; }
    ~CCountedView() override { --alive; }
    static inline int alive = 0;
};

class CCountedGroup : public CGroupView {
public:
    explicit CCountedGroup(CGroupView* parent = nullptr) : CGroupView(parent, CRect(0, 0, 100, 100)) { ++alive; }
    ~CCountedGroup() override { --alive; }
    static inline int alive = 0;
};

// A group with a child of its own as a member, as module panels hold their items.
class CGroupWithMember : public CGroupView {
public:
    CGroupWithMember() : member(this) { }
    CCountedView member;
};

class GroupViewOwnership : public testsupport::WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        CCountedView::alive = 0;
        CCountedGroup::alive = 0;
    }
};

TEST_F(GroupViewOwnership, AGroupDeletesWhatItOwnsAndLeavesWhatItWasLent)
{
    auto group = std::make_unique<CCountedGroup>();
    new CCountedView(group.get()); // made with the group as parent
    auto* nested = new CCountedGroup(group.get());
    new CCountedView(nested);
    CCountedView lent;
    group->AddChild(&lent);
    ASSERT_EQ(group->CountChildren(), 3);
    ASSERT_EQ(CCountedView::alive, 3);

    group.reset();
    EXPECT_EQ(CCountedView::alive, 1) << "only the lent view is left";
    EXPECT_EQ(CCountedGroup::alive, 0);
    EXPECT_EQ(lent.GetParent(), nullptr);
}

TEST_F(GroupViewOwnership, ARemovedChildBelongsToWhoeverTookIt)
{
    auto group = std::make_unique<CCountedGroup>();
    auto* first = new CCountedView(group.get());
    auto* second = new CCountedView(group.get());
    auto* lent = new CCountedView;
    group->AddChild(lent);

    group->RemoveChild(first); // the caller owns it now
    std::unique_ptr<CView> taken(first);
    EXPECT_EQ(first->GetParent(), nullptr);
    group->RemoveChild(first); // no longer in the group: nothing happens
    EXPECT_EQ(group->CountChildren(), 2);
    group->RemoveChild(lent);
    group->RemoveChild(second);
    EXPECT_EQ(group->CountChildren(), 0);

    group.reset();
    EXPECT_EQ(CCountedView::alive, 3);
    taken.reset();
    delete second;
    delete lent;
    EXPECT_EQ(CCountedView::alive, 0);
}

TEST_F(GroupViewOwnership, AChildDeletedFirstLeavesTheGroup)
{
    {
        CGroupWithMember group;
        auto* other = new CCountedView(&group);
        EXPECT_EQ(group.CountChildren(), 2);
        delete other;
        EXPECT_EQ(group.CountChildren(), 1);
        EXPECT_EQ(group.GetChild(0), &group.member);
    } // the member goes before the group's own destructor looks at its children
    EXPECT_EQ(CCountedView::alive, 0);
}

TEST_F(GroupViewOwnership, DeletingTheChildrenDeletesTheOwnedOnesAndFreesTheLentOnes)
{
    auto group = std::make_unique<CCountedGroup>();
    new CCountedView(group.get());
    CCountedView lent;
    group->AddChild(&lent);
    group->DeleteChildren();
    EXPECT_EQ(group->CountChildren(), 0);
    EXPECT_EQ(lent.GetParent(), nullptr);
    EXPECT_EQ(CCountedView::alive, 1) << "only the lent view is left";
    group.reset();
    EXPECT_EQ(CCountedView::alive, 1);
}

TEST_F(GroupViewOwnership, ClosingAWindowDeletesItsViewsAndForgetsTheFocusedOne)
{
    CDocumentWindow* window = OpenDocument(120, 80);
    auto* group = new CCountedGroup(window->GetRootView());
    auto* focused = new CCountedView(group);
    focused->SetFocusable(true);
    focused->Focus();
    ASSERT_EQ(window->GetFocusView(), focused);

    // A group deleted alone takes its children with it and the window forgets them.
    delete group;
    EXPECT_EQ(CCountedView::alive, 0);
    EXPECT_NE(window->GetFocusView(), focused);

    new CCountedView(new CCountedGroup(window->GetRootView()));
    delete window;
    EXPECT_EQ(CCountedView::alive, 0);
    EXPECT_EQ(CCountedGroup::alive, 0);
}

TEST_F(GroupViewOwnership, AViewMovedBetweenGroupsHasTheGroupItIsInAsParent)
{
    auto first = std::make_unique<CCountedGroup>();
    auto second = std::make_unique<CCountedGroup>();
    CView lent;
    first->AddChild(&lent);
    EXPECT_EQ(lent.GetParent(), first.get());
    first->RemoveChild(&lent);
    EXPECT_EQ(lent.GetParent(), nullptr);
    second->AddChild(&lent);
    EXPECT_EQ(lent.GetParent(), second.get());
    second.reset(); // deletes the adopted one, lets the lent one go
    EXPECT_EQ(lent.GetParent(), nullptr);
}

} // namespace
