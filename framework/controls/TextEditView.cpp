/*
 * Wraps a native single-line edit so that the owner decides what typing does. ForwardKey
 * classifies each key and publishes an insert, pass-key or commit record into pending_ rather than
 * changing the edit. The owner takes these records with TakeNotification or TakeCommit and applies
 * the ones it accepts through ProcessNotification. Every change to the native text is copied back
 * into text_, cut to maxLength_, and UpdateDisplay pushes text_ to the edit only while the user is
 * not editing. Pasted text is published character by character, the same way as typing.
 */
#include "framework/controls/TextEditView.h"

#include "framework/windows/ABCWindow.h"
#include "framework/application/Application.h"
#include "framework/menus/MenuBar.h"
#include "platform/host/HostClipboard.h"
#include "platform/controls/Controls.h"
#include "platform/windows/MessageQueue.h"
#include "platform/base/TextCharacters.h"
#include "platform/windows/Window.h"

#include <algorithm>

namespace NSHarrowen {

namespace {

CRect TemplateFrame(const CRect& item)
{
    // Grows a dialog item 3 pixels up and 4 down. NativeRectFor then takes 2 off each side, so an
    // item from top 10 to bottom 30 gives a frame of 7 to 34 and a native edit of 9 to 32.
    return CRect(item.left, item.top - 3, item.right, item.bottom + 4);
}

int32_t Bounded(int32_t maxLength)
{
    // Keeps the length between 0 and kTextCapacity: 300 becomes 255, and -5 becomes 0.
    return std::clamp<int32_t>(maxLength, 0, CSingleLineTextEditView::kTextCapacity);
}

} // namespace

CSingleLineTextEditView::CSingleLineTextEditView(CGroupView* parent, int32_t maxLength, int32_t returnMode)
    : CNativeControlView(parent, kOffscreen, ENativeClass::TextEdit), returnMode_(returnMode),
      maxLength_(Bounded(maxLength))
{
    Init();
}

CSingleLineTextEditView::CSingleLineTextEditView(CGroupView* parent, const CDialogItem& item, int32_t maxLength,
                                                 int32_t returnMode)
    : CNativeControlView(parent, TemplateFrame(item.rect), ENativeClass::TextEdit), returnMode_(returnMode),
      maxLength_(Bounded(maxLength))
{
    Init();
}

void CSingleLineTextEditView::Init()
{
    SetFocusable(true);
    SetOpaqueMode(kOpaqueRect);
    CreateNative(platform::kEditClass, "", platform::style::Border | platform::ctlstyle::EditAutoHScroll,
                 platform::kExStyleClientEdge);
    // This has to follow CreateNative, which makes the handle; the native limit stops typing from
    // going past maxLength_.
    platform::SendMessage(GetHandle(), platform::ctlmsg::EditLimitText, static_cast<platform::WParam>(maxLength_), 0);
}

CRect CSingleLineTextEditView::NativeRectFor(const CRect& frame) const
{
    return CRect(frame.left, frame.top + 2, frame.right, frame.bottom - 2);
}

void CSingleLineTextEditView::SetText(const std::string& text)
{
    // Skipped during editing so that a program update does not overwrite what the user is typing.
    if (!IsEditing())
        text_ = BoundedText(text, static_cast<size_t>(maxLength_));
}

void CSingleLineTextEditView::SelectAll()
{
    platform::SendMessage(GetHandle(), platform::ctlmsg::EditSetSel, 0, -1);
}

bool CSingleLineTextEditView::IsEditing() const
{
    return IsTracking() && platform::IsWindowVisible(GetHandle());
}

void CSingleLineTextEditView::Publish(const CEditNotification& record)
{
    pending_.Publish(record, RunUpdatePasses);
}

void CSingleLineTextEditView::ProcessNotification(const CEditNotification& record)
{
    if (record.kind == kEditInsertChar) {
        const std::string text = platform::EncodeCharacter(record.character);
        platform::SendMessage(GetHandle(), platform::ctlmsg::EditReplaceSel, 1,
                              reinterpret_cast<platform::LParam>(text.c_str()));
    } else if (record.kind == kEditPassKey) {
        // Straight to the edit's own procedure: its replacement hands keys
        // to the window, which would bring them back here.
        const platform::KeyMessage& m = record.key.message;
        // Maps the key kind to the matching window message; a character is sent as its character
        // code, and up and down keys as their virtual key.
        const uint32_t message = m.kind == platform::KeyMessage::kCharacter ? platform::msg::Char
            : m.kind == platform::KeyMessage::kKeyUp                        ? platform::msg::KeyUp
                                                                            : platform::msg::KeyDown;
        const platform::WParam word = m.kind == platform::KeyMessage::kCharacter ? m.character : m.virtualKey;
        CallPreviousProcedure(message, word, 0);
    } else {
        // Records of other kinds, such as kEditCommit, change nothing here and leave text_ as it
        // is.
        return;
    }
    // Reads the text back from the edit, because the native limit and the edit's own key handling
    // decide the result.
    text_ = BoundedText(GetNativeText(), static_cast<size_t>(maxLength_));
}

bool CSingleLineTextEditView::TakeCommit()
{
    CEditNotification record;
    // Takes at most one record per call; false means either the latch was empty or a non-commit
    // record was just applied.
    if (!pending_.Take(record))
        return false;
    if (record.kind == kEditCommit)
        return true;
    ProcessNotification(record);
    return false;
}

bool CSingleLineTextEditView::AtLimit() const
{
    uint32_t start = 0;
    uint32_t end = 0;
    platform::SendMessage(GetHandle(), platform::ctlmsg::EditGetSel, reinterpret_cast<platform::WParam>(&start),
                          reinterpret_cast<platform::LParam>(&end));
    // Only a bare caret at full length counts. With maxLength_ 8 and 8 characters, a caret gives
    // true, but a 2-character selection gives false because typing would replace it.
    return start == end && static_cast<int32_t>(GetNativeText().size()) >= maxLength_;
}

void CSingleLineTextEditView::ForwardKey(const CKeyEvent& event)
{
    switch (ClassifyEditKey(event, returnMode_, AtLimit(), NumbersOnly())) {
    case EEditKeyAction::ToParent:
        CNativeControlView::ForwardKey(event);
        return;
    case EEditKeyAction::Commit:
        // No commit is published here; FocusLost is what publishes kEditCommit.
        GiveUpFocus();
        return;
    case EEditKeyAction::NextField:
        if (CABCWindow* window = GetWindow())
            window->FocusNext();
        return;
    case EEditKeyAction::EditKey:
        // Neither this nor the insert below touches the edit; the key or character waits in
        // pending_ until the owner processes it.
        Publish({kEditPassKey, 0, event});
        return;
    case EEditKeyAction::InsertChar:
        Publish({kEditInsertChar, event.character, {}});
        return;
    case EEditKeyAction::Beep:
        platform::MessageBeep();
        return;
    case EEditKeyAction::Ignore:
        return;
    }
}

void CSingleLineTextEditView::FocusLost()
{
    Publish({kEditCommit, 0, {}});
}

void CSingleLineTextEditView::UpdateDisplay()
{
    // Runs only when not editing and when the texts differ, so typing is never reset and an
    // unchanged text is not set again.
    if (!IsEditing() && GetNativeText() != text_)
        platform::SetControlText(GetHandle(), text_);
    SyncEnabled();
}

std::string CSingleLineTextEditView::Selected() const
{
    uint32_t start = 0;
    uint32_t end = 0;
    platform::SendMessage(GetHandle(), platform::ctlmsg::EditGetSel, reinterpret_cast<platform::WParam>(&start),
                          reinterpret_cast<platform::LParam>(&end));
    const std::string text = GetNativeText();
    // Clamping keeps substr in range. For text "abc" with a selection from 5 to 2, start becomes 3
    // and end becomes 3, which gives an empty string.
    start = std::min<uint32_t>(start, static_cast<uint32_t>(text.size()));
    end = std::clamp<uint32_t>(end, start, static_cast<uint32_t>(text.size()));
    return text.substr(start, end - start);
}

void CSingleLineTextEditView::ReplaceSelection(const std::string& text)
{
    // Unlike typing, this changes the native control at once, without going through a
    // notification.
    platform::SendMessage(GetHandle(), platform::ctlmsg::EditReplaceSel, 1,
                          reinterpret_cast<platform::LParam>(text.c_str()));
    text_ = BoundedText(GetNativeText(), static_cast<size_t>(maxLength_));
}

void CSingleLineTextEditView::UpdateMenu(CMenuBar* menuBar)
{
    CApplication* app = GetApplication();
    // Leaves the commands alone when the view is disabled or there is no menu bar or application;
    // the base class is called in every case.
    if (menuBar && app && IsEnabledInHierarchy()) {
        const CStandardCommands& c = app->GetStandardCommands();
        const bool selected = !Selected().empty();
        menuBar->SetCommandEnabled(c.cut, selected);
        menuBar->SetCommandEnabled(c.copy, selected);
        menuBar->SetCommandEnabled(c.clear, selected);
        menuBar->SetCommandEnabled(c.paste, platform::ClipboardHasText());
    }
    CNativeControlView::UpdateMenu(menuBar);
}

void CSingleLineTextEditView::DoMenuCommand(uint32_t command, uint32_t menu)
{
    CApplication* app = GetApplication();
    const CStandardCommands c = app ? app->GetStandardCommands() : CStandardCommands{};
    if (command == 0 || !app) {
        CNativeControlView::DoMenuCommand(command, menu);
    } else if (command == c.cut || command == c.copy) {
        const std::string selected = Selected();
        if (!selected.empty())
            platform::ClipboardSetText(selected);
        // Cut is a copy followed by removing the selection; an empty selection leaves the
        // clipboard as it was.
        if (command == c.cut)
            ReplaceSelection("");
    } else if (command == c.clear) {
        ReplaceSelection("");
    } else if (command == c.paste) {
        const auto clip = platform::ClipboardGetText();
        const std::string selected = Selected();
        // PasteText gets the clipboard text, the current length, the selected length and the
        // limit; an empty result beeps and pastes nothing.
        const auto text = PasteText(clip.value_or(""), static_cast<int32_t>(GetNativeText().size()),
                                    static_cast<int32_t>(selected.size()), maxLength_);
        if (!text) {
            platform::MessageBeep();
            return;
        }
        // Each character is published as an insert, so the owner can drop or change pasted text
        // just as it does typing. The loop relies on DecodeCharacter moving at past the character
        // it reads.
        for (size_t at = 0; at < text->size();)
            Publish({kEditInsertChar, platform::DecodeCharacter(*text, at), {}});
    } else {
        CNativeControlView::DoMenuCommand(command, menu);
    }
}

} // namespace NSHarrowen
