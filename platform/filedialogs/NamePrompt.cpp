/*
 * Shows a small modal prompt that asks for one name: a question painted in the client area, an
 * edit field holding a proposed name, and OK and Cancel. AskForName keeps a PromptState in its
 * frame and gives it to the window through the window's data. The caller's take function judges
 * each name offered by OK or Return, and only a name it accepts ends the prompt as the answer.
 * Cancel, Escape and Close end the prompt with no answer.
 */
#include "platform/filedialogs/NamePrompt.h"

#include "platform/controls/ControlPaint.h"
#include "platform/controls/Controls.h"
#include "platform/filedialogs/detail/DialogParts.h"
#include "platform/graphics/SystemColors.h"
#include "platform/host/SystemMetrics.h"
#include "platform/input/Keys.h"
#include "platform/windows/MessageQueue.h"
#include "platform/windows/Window.h"

#include <algorithm>
#include <array>

namespace platform {

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 104;
constexpr IntRect kQuestionArea{10, 8, 290, 28};

// take points at AskForName's argument and is valid only during that call; answer stays empty
// unless a name is taken.
struct PromptState {
    std::string question;
    const std::function<bool(const std::string&)>* take = nullptr;
    bool done = false;
    std::optional<std::string> answer;
};

PromptState* StateOf(WindowHandle prompt)
{
    return reinterpret_cast<PromptState*>(GetWindowData(prompt));
}

// Calls take with the field's text while the prompt is disabled. A refused name keeps the prompt
// open with the field focused and its text selected for retyping, provided the window still
// exists.
void Take(WindowHandle prompt, PromptState& s)
{
    const WindowHandle field = detail::DialogControl(prompt, nameprompt::kName);
    const std::string name = GetControlText(field);
    // The owner's answer may show a message: the prompt waits under it.
    EnableWindow(prompt, false);
    const bool taken = (*s.take)(name);
    EnableWindow(prompt, true);
    if (taken) {
        s.answer = name;
        s.done = true;
    } else if (IsWindow(prompt)) {
        SetFocus(field);
        SendMessage(field, ctlmsg::EditSetSel, 0, static_cast<LParam>(-1));
    }
}

// Tab walks the field, OK and Cancel; Return takes the name (or presses the
// focused button) and Escape cancels, from any of them.
bool PromptKey(WindowHandle control, WParam key)
{
    const WindowHandle prompt = GetParent(control);
    PromptState* s = StateOf(prompt);
    if (s == nullptr)
        return false;
    switch (key) {
    case kVKTab: {
        // The Tab order is fixed as field, OK, Cancel, and a control outside it counts as the
        // field. Shift+Tab adds 2 modulo 3, which is one step back, so from the field it goes to
        // Cancel.
        const std::array<uint16_t, 3> order{nameprompt::kName, nameprompt::kOk, nameprompt::kCancel};
        const auto at = std::find(order.begin(), order.end(), GetChildId(control));
        const size_t index = at == order.end() ? 0 : static_cast<size_t>(at - order.begin());
        const size_t next = (index + (CurrentModifiers().shift ? order.size() - 1 : 1)) % order.size();
        SetFocus(detail::DialogControl(prompt, order[next]));
        return true;
    }
    case kVKEscape:
        // Escape ends the prompt from any control, with no answer.
        s->done = true;
        return true;
    case kVKReturn:
        if (GetChildId(control) == nameprompt::kName)
            Take(prompt, *s);
        else
            SendMessage(control, ctlmsg::ButtonClick, 0, 0);
        return true;
    default:
        return false;
    }
}

LResult PromptProc(WindowHandle prompt, uint32_t message, WParam wParam, LParam lParam)
{
    PromptState* s = StateOf(prompt);
    if (s == nullptr)
        return DefWindowProc(prompt, message, wParam, lParam);
    switch (message) {
    case msg::Paint: {
        ControlPaint p(prompt);
        if (p.IsValid()) {
            Fill(p.DC(), p.Client(), SystemRgb(static_cast<int>(SystemColor::ButtonFace)));
            DrawControlText(p.DC(), kQuestionArea, s->question, TextFlags::kSingleLine | TextFlags::kVerticalCenter,
                            true, 0);
        }
        return 0;
    }
    case msg::EraseBackground:
        return 1;
    case msg::Command:
        // Commands from other ids are ignored.
        if (LowWordOf(wParam) == nameprompt::kOk)
            Take(prompt, *s);
        else if (LowWordOf(wParam) == nameprompt::kCancel)
            s->done = true;
        return 0;
    case msg::Close:
        s->done = true;
        return 0;
    default:
        return DefWindowProc(prompt, message, wParam, lParam);
    }
}

// The prompt's window, centred on its owner and kept on the desktop.
WindowHandle MakePrompt(WindowHandle owner, const std::string& title)
{
    RegisterControlClasses();
    if (!IsWindowClassRegistered(kNamePromptClass))
        RegisterWindowClass({kNamePromptClass, 0, PromptProc, ClassBackground::ButtonFace});
    const int w = kWidth + 2 * GetSystemMetric(Metric::DialogFrameX);
    const int h = kHeight + 2 * GetSystemMetric(Metric::DialogFrameY) + GetSystemMetric(Metric::CaptionHeight);
    CreateParams params;
    params.className = kNamePromptClass;
    params.title = title;
    params.style = style::Popup | style::Caption | style::SysMenu;
    // Centred over the owner as given, while the owner recorded for the window is its top-level
    // window.
    params.rect = detail::CentredOver(owner, w, h);
    params.owner = owner != 0 ? GetTopLevel(owner) : 0;
    return CreateWindow(params);
}

// The field, with the proposed name, and the two buttons; the field.
WindowHandle AddControls(WindowHandle prompt, const std::string& proposed)
{
    constexpr WindowProc kKeys = detail::DialogKeysFirst<PromptKey>;
    const WindowHandle field =
        detail::MakeDialogControl(prompt, kEditClass, proposed.c_str(), ctlstyle::EditAutoHScroll,
                                  Rect::FromSize(10, 34, 280, 22), nameprompt::kName, kKeys);
    detail::MakeDialogControl(prompt, kButtonClass, "OK", ctlstyle::DefPushButton, Rect::FromSize(110, 72, 85, 24),
                              nameprompt::kOk, kKeys);
    detail::MakeDialogControl(prompt, kButtonClass, "Cancel", ctlstyle::PushButton, Rect::FromSize(205, 72, 85, 24),
                              nameprompt::kCancel, kKeys);
    return field;
}

} // namespace

std::optional<std::string> AskForName(WindowHandle owner, const std::string& title, const std::string& question,
                                      const std::string& proposed,
                                      const std::function<bool(const std::string& name)>& take)
{
    // done starts false and answer empty, so every way out but a taken name returns none.
    PromptState state{question, &take, false, std::nullopt};
    const WindowHandle prompt = MakePrompt(owner, title);
    if (!prompt)
        return std::nullopt;
    // Set before the controls are added, so their key procedure finds the state.
    SetWindowData(prompt, reinterpret_cast<intptr_t>(&state));
    const WindowHandle field = AddControls(prompt, proposed);
    ShowWindow(prompt, ShowCommand::Show);
    SetActiveWindow(prompt);
    SetFocus(field);
    SendMessage(field, ctlmsg::EditSetSel, 0, static_cast<LParam>(-1));
    // The loop is given the top-level owner set in MakePrompt and runs until done is set.
    detail::RunDialog(prompt, GetOwner(prompt), state.done);
    return state.answer;
}

} // namespace platform
