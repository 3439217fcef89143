/*
 * Builds and runs the modal alert box for an alert script. The AlertScript functions parse and lay
 * out the script, and FitToMessage grows the box until the whole message shows. The views are made
 * on the first Open, so arguments must be added before it. ReceiveNotifications turns a button
 * click into 33 to 35 in the caller's variable and closes the box. DoCommand scrolls a long
 * message and moves focus between the buttons. The Run functions open the box centred and block in
 * a modal run until it closes.
 */
#include "framework/alerts/AlertBox.h"

#include "framework/controls/ControlLogic.h"
#include "framework/drawing/Canvas.h"
#include "framework/windows/DialogTemplate.h"
#include "framework/views/IconView.h"
#include "framework/controls/PushButtonView.h"
#include "framework/resources/ResourceText.h"
#include "framework/views/ScrollingTextView.h"
#include "framework/views/StaticTextView.h"
#include "framework/controls/ScrollBarView.h"
#include "platform/host/SystemMetrics.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

namespace NSHarrowen {

namespace {

enum EAlertItem : uint16_t {
    kAlertItemButton1 = 1,
    kAlertItemButton2 = 2,
    kAlertItemButton3 = 3,
    kAlertItemMessage = 4,
    kAlertItemIcon = 5
};

// How much wider a box too tall for the screen grows at a time.
constexpr int kWidenStep = 32;

// A missing template item gives an empty rectangle.
CRect ItemRect(const CAlertBox& box, uint16_t id)
{
    const CDialogItem* item = box.GetDialogItem(id);
    return item ? item->rect : CRect();
}

// Labels compared without regard to case or a mnemonic mark.
bool SameLabel(const std::string& label, std::string_view lowerCase)
{
    // Example: "&Cancel " loses its mark, is lowered and is trimmed to "cancel".
    std::string plain;
    for (const char c : label)
        if (c != '&')
            plain += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    while (!plain.empty() && plain.back() == ' ')
        plain.pop_back();
    while (!plain.empty() && plain.front() == ' ')
        plain.erase(plain.begin());
    return plain == lowerCase;
}

} // namespace

// The caller's variable is preset to 36, so any way out of the box but a button leaves that value.
CAlertBox::CAlertBox(const std::string& script, int* result)
    : CModalDialog(kAlertTemplateId), script_(BoundedText(script, kAlertScriptLength)), result_(result)
{
    if (result_)
        *result_ = kAlertClosed;
}

CAlertBox::~CAlertBox()
{
    // The views go before the window's own teardown so that no dialog
    // button is left pointing at them.
    SetDefaultButton(nullptr);
    SetCancelButton(nullptr);
}

void CAlertBox::AddAlertArgument(const std::string& text)
{
    // A fifth or later argument is dropped without notice, and only arguments added before the
    // first Open are parsed.
    if (arguments_.size() < kAlertArgumentCount)
        arguments_.push_back(SanitizeAlertArgument(text));
}

int CAlertBox::ShownButtons() const
{
    return parsed_.ShownButtons();
}

CPushButtonView* CAlertBox::GetButton(int number) const
{
    // Numbers past the shown buttons also give null, since only the first ShownButtons entries are
    // ever made.
    return number >= 1 && number <= kAlertMaxButtons ? buttons_[number - 1] : nullptr;
}

void CAlertBox::MakeViews()
{
    // Placeholders are filled here, at the first Open, with the arguments added so far.
    parsed_ = ParseAlertText(script_, arguments_);
    const int count = ShownButtons();
    CAlertLayout places;
    for (int i = 0; i < kAlertMaxButtons; ++i)
        places.buttons[i] = ItemRect(*this, static_cast<uint16_t>(kAlertItemButton1 + i));
    places.message = ItemRect(*this, kAlertItemMessage);
    places.icon = ItemRect(*this, kAlertItemIcon);
    CAlertLayout layout = LayoutAlert(places, parsed_.iconKind, count);
    const std::string message = parsed_.MessageText();
    // From here the layout may be wider and taller than the template, and the window has been
    // re-bounded if so.
    const bool scrolls = FitToMessage(layout, message);

    CGroupView* root = GetRootView();
    // The parent owns the text, the bar and the icon.
    if (scrolls) {
        // The bar's system width is taken from the message's right side, so the text and the bar
        // together fill the fitted message place.
        const int barWidth = platform::GetSystemMetric(platform::Metric::ScrollBarWidth);
        CRect text = layout.message;
        text.right = static_cast<int16_t>(text.right - barWidth);
        scrollingMessage_ = new CScrollingTextView(root, text, message);
        messageBar_ = new CScrollBarView2(root, 0);
        messageBar_->SetFrame(CRect(text.right, text.top, layout.message.right, text.bottom));
        messageBar_->SetRange(scrollingMessage_->GetRange());
    } else {
        CDialogItem messageItem;
        messageItem.rect = layout.message;
        messageItem.text = message;
        new CStaticTextView(root, messageItem);
    }
    // Only the shown buttons are made. The rest stay null, which GetButton and
    // ReceiveNotifications check for.
    for (int i = 0; i < count; ++i) {
        CDialogItem item;
        item.rect = layout.buttons[i];
        item.text = parsed_.labels[i];
        buttons_[i] = new CPushButtonView(root, item);
    }
    new CIconView(root, layout.icon, parsed_.iconKind);
    // Button 1 holds the script's last label, so in "[Yes][No]" the default button is No.
    SetDefaultButton(buttons_[0]);
    // Escape answers a question as its Cancel button does, or No where it
    // has no Cancel.
    for (const char* answer : {"cancel", "no"})
        for (int i = 0; i < count && !GetCancelButton(); ++i)
            if (SameLabel(parsed_.labels[i], answer))
                SetCancelButton(buttons_[i]);
    // The focus chain runs 2, 3, 1 and skips numbers with no button: for two buttons it is 2, then
    // 1.
    for (int number : {2, 3, 1})
        if (CPushButtonView* button = GetButton(number))
            AddToFocusChain(button);
    // A second Open neither parses again nor grows the box again.
    made_ = true;
}

bool CAlertBox::FitToMessage(CAlertLayout& layout, const std::string& message)
{
    const CRect client = GetClientRect();
    const CRect window = GetWindowRectInFrame();
    const CRect screen = GetScreenRect();
    // The most the box's inside may take with its frame on the screen.
    const int widest = std::max<int>(client.Width(), screen.Width() - (window.Width() - client.Width()));
    // The screen less the frame's extra is never taken below the present client, so the box never
    // shrinks.
    const int tallest = std::max<int>(client.Height(), screen.Height() - (window.Height() - client.Height()));
    // Everything but the message keeps its height as the message grows.
    const int besideMessage = client.Height() - layout.message.Height();
    CCanvas canvas(this);
    const CFontSpec font = GetStandardFont();
    // Gives the height the wrapped lines need at a given width, measured in the standard font.
    const auto linesHeight = [&](int width) {
        return canvas.MeasureTextInRect(CRect(0, 0, width, 1), message.c_str(), font);
    };
    // Taller first; wider only where the screen has no more height. A
    // message too long even for the whole screen takes it all and scrolls.
    int wider = 0;
    int needed = linesHeight(layout.message.Width());
    // Scrolling is chosen only when the message is too tall both at its own width and at the
    // widest width the screen allows.
    const bool scrolls = needed + besideMessage > tallest &&
        linesHeight(layout.message.Width() + widest - client.Width()) + besideMessage > tallest;
    if (scrolls)
        wider = widest - client.Width();
    // The box widens 32 pixels at a time, capped at the widest, and remeasures after each step
    // until the lines fit or no width is left.
    while (!scrolls && needed + besideMessage > tallest && client.Width() + wider < widest) {
        wider = std::min(wider + kWidenStep, widest - client.Width());
        needed = linesHeight(layout.message.Width() + wider);
    }
    // Example: client 300 by 200 and message place 80 high, with 150 needed. besideMessage is 120,
    // and 270 fits a tallest of 738 (768 less a 30-pixel frame). So wider stays 0 and taller is
    // clamp(70, 0, 538) = 70.
    const int taller = scrolls ? tallest - client.Height()
                               : std::clamp(needed - layout.message.Height(), 0, tallest - client.Height());
    // Nothing grew: the template size is kept and no bounds are set.
    if (wider == 0 && taller == 0)
        return scrolls;
    layout.message.SetWidth(layout.message.Width() + wider);
    layout.message.bottom = static_cast<int16_t>(layout.message.bottom + taller);
    // The buttons stay centred below the message.
    for (CRect& button : layout.buttons)
        button.Offset(wider / 2, taller);
    // The window is placed anew, centred for the grown content. Open notices this through its
    // changed rectangle.
    SetBounds(GetCenteredRectForContentSize(static_cast<int16_t>(client.Width() + wider),
                                            static_cast<int16_t>(client.Height() + taller)));
    return scrolls;
}

void CAlertBox::ScrollMessage(uint16_t code)
{
    // Only a scrolling message has anything to move.
    if (!scrollingMessage_)
        return;
    const CScrollRange& range = scrollingMessage_->GetRange();
    // A code that moves nothing gives no result. Otherwise the bar takes its range back from the
    // text, so the two agree.
    if (const auto moved = ApplyScrollCode(range, code, range.GetFirst())) {
        scrollingMessage_->ScrollTo(moved->GetFirst());
        messageBar_->SetRange(scrollingMessage_->GetRange());
    }
}

void CAlertBox::Open(const CRect& windowRect)
{
    CRect place = windowRect;
    // Only the first Open makes the views; later ones open at the rectangle given.
    if (!made_) {
        const CRect before = GetWindowRectInFrame();
        MakeViews();
        // Grown to its message: centred anew rather than at the old size.
        if (const CRect fitted = GetWindowRectInFrame(); fitted != before)
            place = fitted;
    }
    CModalDialog::Open(place);
    // Button 1, the default button, takes the focus each time the box opens.
    SetFocusView(buttons_[0]);
}

void CAlertBox::OpenCentered()
{
    // Passes the window's present rectangle, which the first Open replaces if fitting the message
    // moved it.
    Open(GetWindowRectInFrame());
}

void CAlertBox::ReceiveNotifications()
{
    CModalDialog::ReceiveNotifications();
    // A move the user made on the bar scrolls the text, and the bar then takes the text's range
    // back.
    if (CScrollRange wanted; messageBar_ && messageBar_->TakeChange(wanted)) {
        scrollingMessage_->ScrollTo(wanted.GetFirst());
        messageBar_->SetRange(scrollingMessage_->GetRange());
    }
    // The first clicked button wins: button n writes 32 plus n once, and the box closes without
    // looking at later buttons.
    for (int i = 0; i < kAlertMaxButtons; ++i)
        if (buttons_[i] && buttons_[i]->TakeClick()) {
            if (result_)
                *result_ = kAlertButton1 + i;
            // The caller's variable may be gone once the modal run returns.
            result_ = nullptr;
            Close();
            return;
        }
}

void CAlertBox::DoCommand(const CKeyEvent& event)
{
    // The scroll codes: a line up or down, a page up or down, the start, the end.
    static constexpr std::pair<uint32_t, uint16_t> kScrollKeys[] = {{kKeyUp, 0},       {kKeyDown, 1}, {kKeyPageUp, 2},
                                                                    {kKeyPageDown, 3}, {kKeyHome, 6}, {kKeyEnd, 7}};
    // The scroll keys act only with a scrolling message and only on a press or repeat. The update
    // passes run at once so the moved text shows.
    if (scrollingMessage_ && (event.kind == kEventKeyDown || event.kind == kEventKeyRepeat))
        for (const auto& [key, code] : kScrollKeys)
            if (event.code == key) {
                ScrollMessage(code);
                RunUpdatePasses();
                return;
            }
    const bool arrow = event.code == kKeyLeft || event.code == kKeyRight;
    if (arrow && (event.kind == kEventKeyDown || event.kind == kEventKeyRepeat)) {
        const int count = ShownButtons();
        // With no shown button focused, moving starts from button 1: Right gives 2 (or 1 when it
        // is alone), and Left gives the last.
        int current = 1;
        for (int i = 0; i < count; ++i)
            if (GetFocusView() == buttons_[i])
                current = i + 1;
        SetFocusView(GetButton(NextAlertButton(current, count, event.code == kKeyRight)));
        RunUpdatePasses(); // the focused button becomes the default one
        return;
    }
    // Other keys and key releases go to the modal dialog's own handling.
    CModalDialog::DoCommand(event);
}

CAlertBox* OpenAlertBox(const std::string& script, const std::vector<std::string>& arguments, int* result)
{
    // The box writes 36 into the caller's variable here, before any argument is added.
    auto* box = new CAlertBox(script, result);
    // The run object holds the box while the arguments are added and the box opens. Release then
    // leaves the box to the caller, who runs it.
    CModalRun held(box);
    for (const std::string& argument : arguments)
        box->AddAlertArgument(argument);
    box->OpenCentered();
    held.Release();
    return box;
}

int RunAlertTextWithArgs(const std::string& script, const std::vector<std::string>& arguments)
{
    int result = kAlertClosed;
    // The local variable outlives the run: the box writes into it on a click and drops the pointer
    // before the run returns.
    CModalRun(OpenAlertBox(script, arguments, &result)).RunOpened();
    return result;
}

int RunAlertText(const std::string& script)
{
    return RunAlertTextWithArgs(script, {});
}

int RunAlert(uint32_t alertId)
{
    // There are no arguments, so any placeholder in the resource script is shown as written.
    return RunAlertTextWithArgs(GetResourceAlert(alertId), {});
}

int RunAlertWithArgs(uint32_t alertId, const std::string& argument)
{
    // The one argument fills "^0".
    return RunAlertTextWithArgs(GetResourceAlert(alertId), {argument});
}

} // namespace NSHarrowen
