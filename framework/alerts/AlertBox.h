#pragma once

#include "framework/alerts/AlertScript.h"
#include "framework/windows/ModalDialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace NSHarrowen {

class CPushButtonView;
class CScrollBarView2;
class CScrollingTextView;

inline constexpr int32_t kAlertTemplateId = 10005;

// The modal box of an alert script: icon, message and up to three buttons on
// the places of dialog template 10005, the box grown to show the whole
// message (one longer than the screen holds scrolls, by its bar or by the
// arrow keys up and down, Page Up, Page Down, Home and End). The pressed button's result (33 to 35)
// goes into the caller's variable, which keeps 36 when the box is closed
// another way.
class CAlertBox : public CModalDialog {
public:
    CAlertBox(const std::string& script, int* result);
    ~CAlertBox() override;

    // Stores variable text as the next argument (up to four), made safe: it
    // cannot add tags, buttons or placeholders.
    void AddAlertArgument(const std::string& text);

    // Makes the views on the first call (a box grown to its message then
    // opens at its new, centred place), then opens the window with button 1
    // focused.
    void Open(const CRect& windowRect) override;
    void OpenCentered();
    void ReceiveNotifications() override;
    // Its message would be lost unread: a quit waits until it is closed.
    bool EndsForQuit() const override { return false; }
    void DoCommand(const CKeyEvent& event) override;

    CPushButtonView* GetButton(int number) const; // 1 to 3; none when not shown

private:
    void MakeViews();
    // Grows the box (and moves its buttons) until the message's wrapped
    // lines all show, within the screen; a message longer than the screen
    // holds fills it and scrolls (true).
    bool FitToMessage(CAlertLayout& layout, const std::string& message);
    int ShownButtons() const;
    // Scrolls a scrolling message by a scroll code, as its bar does.
    void ScrollMessage(uint16_t code);

    std::string script_;
    std::vector<std::string> arguments_;
    int* result_;
    CAlertScript parsed_;
    CPushButtonView* buttons_[kAlertMaxButtons] = {};
    // A message too long for the screen, and its bar; null otherwise.
    CScrollingTextView* scrollingMessage_ = nullptr;
    CScrollBarView2* messageBar_ = nullptr;
    bool made_ = false;
};

// Shows an alert and waits until it is closed: the script of an alert id,
// the same with a text for "^0", or a script given as text (with texts for
// "^0", "^1", ...). Variable text belongs in the arguments, never in the
// script. An unknown alert id throws XBase and shows nothing.
int RunAlert(uint32_t alertId);
int RunAlertWithArgs(uint32_t alertId, const std::string& argument);
int RunAlertText(const std::string& script);
int RunAlertTextWithArgs(const std::string& script, const std::vector<std::string>& arguments);

// Opens an alert box without waiting (RunModal runs it); the caller's
// result variable is set to 36 first.
CAlertBox* OpenAlertBox(const std::string& script, const std::vector<std::string>& arguments, int* result);

} // namespace NSHarrowen
