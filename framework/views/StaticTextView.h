#pragma once

#include "framework/windows/DialogItem.h"
#include "framework/drawing/FontSpec.h"
#include "framework/views/GroupView.h"
#include "framework/images/ImageCache.h"
#include "framework/views/SolidColorGroupView.h"

#include <string>

namespace NSHarrowen {

// Word-wrapped text in the standard font: black, or grey while disabled.
// Texts are cut to 16 KiB, more than a screen holds (a longer alert message
// scrolls: CScrollingTextView).
class CStaticTextView : public CView {
public:
    static constexpr size_t kTextCapacity = 16 * 1024;

    CStaticTextView(CGroupView* parent, const std::string& text);
    CStaticTextView(CGroupView* parent, const CDialogItem& item);

    void SetText(const std::string& text);
    const std::string& GetText() const { return pending_; }
    // Another font than the standard one; redrawn at once.
    void SetFont(const CFontSpec& font);

    void Draw() override;
    void UpdateDisplay() override;

private:
    CFontSpec font_;
    // The text and look the last UpdateDisplay took: what Draw draws.
    std::string shown_;
    std::string pending_;
    bool shownEnabled_ = true;
};

} // namespace NSHarrowen
