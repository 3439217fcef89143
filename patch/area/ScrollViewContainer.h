#pragma once

#include "framework/views/GroupView.h"

#include <memory>

namespace NSHarrowen {
class CScrollBarView2;
}
class CScrollViewEx;

// Hosts one scrolling view and shows a horizontal and a vertical scroll bar
// only while the content needs them, with a box in the corner between them.
class CScrollViewContainer : public NSHarrowen::CGroupView {
public:
    explicit CScrollViewContainer(NSHarrowen::CGroupView* parent = nullptr);
    ~CScrollViewContainer() override;

    // Hosts a view its owner keeps (a patch's voice area) as a child; null
    // hosts none, and the view hosted before leaves.
    void LendScrollView(CScrollViewEx* view);

    bool IsCornerBoxShown() const { return horizontal_ && vertical_; }

    void UpdateDisplay() override;
    void FrameChanged(const NSHarrowen::CRect& oldFrame, const NSHarrowen::CRect& newFrame) override;
    void ReceiveNotifications() override;
    void UpdateState() override;
    NSHarrowen::CRect GetContentRect() const override;
    void LayoutChildren() override;
    void DrawBackground() override;

private:
    NSHarrowen::CRect CornerBox() const;
    void InvalidateCornerBox();
    CScrollViewEx* hosted_ = nullptr;
    std::unique_ptr<NSHarrowen::CScrollBarView2> horizontal_;
    std::unique_ptr<NSHarrowen::CScrollBarView2> vertical_;
    bool cornerWasShown_ = false;
};
