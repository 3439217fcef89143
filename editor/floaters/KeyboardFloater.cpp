/*
 * Runs the keyboard floater: a scrollable note picture, four scroll buttons, and Drone and Repeat
 * toggles that send notes to the current port's synthesizer. ReceiveNotifications takes the
 * picture's latched click, the pushed scroll buttons and the toggles' requests. SetMode keeps the
 * two modes exclusive, and Idle switches the repeated note on and off. The note and mode are read
 * from the preferences at creation and written back at destruction, when any sounding note is
 * released. Without a current synthesizer the note calls do nothing.
 */
#include "editor/floaters/KeyboardFloater.h"

#include "editor/controls/TextCheckButton.h"
#include "editor/floaters/KeyboardBmp.h"
#include "framework/drawing/Canvas.h"
#include "panels/widgets/TextPushButton.h"
#include "platform/system/Clock.h"
#include "synth/link/PortManager.h"
#include "synth/link/Synth.h"

#include <algorithm>

using namespace NSHarrowen;

namespace {

// The picture's centre lies 338 pixels in; the scroll is measured from it in whole white keys.
constexpr int16_t kPictureMiddle = CKeyboardBmp::kWidth / 2;
constexpr int16_t kKeyWidth = 9;
constexpr int16_t kOctaveKeys = 7;
constexpr int16_t kButtonTop = 36;
constexpr int16_t kButtonHeight = 15;

struct ScrollButton {
    NSHarrowen::CStaticString label;
    int16_t x;
    int16_t step;
};
// In the floater's order: "<<", "<", ">", ">>"; positive steps move the
// picture right, toward the lower notes.
constexpr std::array<ScrollButton, 4> kScrollButtons{
    {{"<<", 3, kOctaveKeys}, {"<", 25, 1}, {">", 47, -1}, {">>", 69, -kOctaveKeys}}};
constexpr int16_t kScrollButtonWidth = 20;
constexpr int16_t kDroneX = 98;
constexpr int16_t kRepeatX = 135;
constexpr int16_t kModeButtonWidth = 35;

} // namespace

CRect CKeyboardFloater::GetDefaultRect()
{
    const CRect screen = GetScreenRect();
    const int left = screen.left + 250;
    const int top = screen.bottom - 72;
    return CRect(left, top, left + 200, top + 50);
}

CKeyboardFloater::CKeyboardFloater() : CFloaterWindow("Keyboard Floater", true, 0)
{
    keyboard_ = new CKeyboardBmp(GetRootView());
    for (size_t i = 0; i < kScrollButtons.size(); ++i)
        scrollButtons_[i] = new CTextPushButton(GetRootView(), kScrollButtons[i].label, CTextPushButton::Form::Window);
    drone_ = new CTextCheckButton(GetRootView(), "Drone");
    repeat_ = new CTextCheckButton(GetRootView(), "Repeat");
    uint8_t note = kDefaultNote;
    uint32_t mode = kOff;
    GetPreferences().GetKeyboardSettings(note, mode);
    // A stored note above 127 is clamped to the highest note.
    currentNote_ = std::min<uint8_t>(note, 127);
    SetMode(mode);
}

CKeyboardFloater::~CKeyboardFloater()
{
    GetPreferences().SetKeyboardSettings(currentNote_, mode_);
    // A held key, a drone or a repeated note must not go on sounding.
    if (IsNoteActive())
        ReleaseNote();
}

CSynth* CKeyboardFloater::CurrentSynth() const
{
    const CPortManager* ports = GetPortManager();
    return ports && ports->HasCurrentSynth() ? ports->GetSynth(ports->GetCurrentPort()) : nullptr;
}

void CKeyboardFloater::PlayNote(uint8_t note)
{
    if (CSynth* synth = CurrentSynth())
        synth->PlayNote(note);
}

void CKeyboardFloater::ReleaseNote()
{
    if (CSynth* synth = CurrentSynth())
        synth->ReleaseNote();
}

bool CKeyboardFloater::IsNoteActive() const
{
    const CSynth* synth = CurrentSynth();
    return synth && synth->IsNoteActive();
}

uint8_t CKeyboardFloater::GetSoundingNote() const
{
    const CSynth* synth = CurrentSynth();
    return synth ? synth->GetCurrentNote() : kDefaultNote;
}

void CKeyboardFloater::TakeKeyboardClick()
{
    uint8_t note = CKeyboardBmp::kNoNote;
    if (!keyboard_->TakeClick(note))
        return;
    // A latched kNoNote is the release; any other value is the pressed note, which becomes the
    // current note in every mode.
    const bool pressed = note != CKeyboardBmp::kNoNote;
    if (pressed)
        currentNote_ = note;
    switch (mode_) {
    case kOff:
        if (pressed)
            PlayNote(currentNote_);
        else
            ReleaseNote();
        break;
    case kDrone:
        // The drone moves to the pressed key; the release keeps it.
        if (pressed) {
            ReleaseNote();
            PlayNote(currentNote_);
        }
        break;
    default:
        break; // the repeat takes the new note at its next switch
    }
}

void CKeyboardFloater::ReceiveNotifications()
{
    TakeKeyboardClick();
    for (size_t i = 0; i < kScrollButtons.size(); ++i)
        if (scrollButtons_[i]->WasPushed())
            SetScroll(static_cast<int16_t>(scroll_ + kScrollButtons[i].step));
    uint8_t on = 0;
    // Each toggle asks for the opposite of its shown state. Turning one on switches the other off
    // through SetMode, and turning it off gives kOff.
    if (drone_->TakeChange(on))
        SetMode(on ? kDrone : kOff);
    if (repeat_->TakeChange(on))
        SetMode(on ? kRepeat : kOff);
}

void CKeyboardFloater::SetMode(uint32_t mode)
{
    // Leaving Drone or Repeat stops its note first; in plain mode a held key's note is left for
    // its release.
    if (mode_ == kDrone || mode_ == kRepeat)
        ReleaseNote();
    // The two modes exclude each other.
    mode_ = mode <= kRepeat ? mode : kOff;
    drone_->SetOn(mode_ == kDrone);
    repeat_->SetOn(mode_ == kRepeat);
    if (mode_ == kRepeat) {
        PlayNote(currentNote_);
        // The repeat clock starts with the first note, so Idle switches that note off once
        // kRepeatMs has passed.
        lastRepeat_ = platform::NowMilliseconds();
    }
}

void CKeyboardFloater::UpdateState()
{
    keyboard_->SetNoteToShow(IsNoteActive() ? GetSoundingNote() : CKeyboardBmp::kNoNote);
    CFloaterWindow::UpdateState();
}

void CKeyboardFloater::Idle()
{
    if (mode_ == kRepeat) {
        const uint64_t now = platform::NowMilliseconds();
        // Each time more than kRepeatMs has passed, the note flips between sounding and released,
        // so it repeats at about twice that period.
        if (now - lastRepeat_ > kRepeatMs) {
            lastRepeat_ = now;
            if (IsNoteActive())
                ReleaseNote();
            else
                PlayNote(currentNote_);
            UpdateAllWindows();
        }
    }
    CFloaterWindow::Idle();
}

void CKeyboardFloater::GetSizeLimits(CPoint& minimum, CPoint& maximum) const
{
    minimum = CPoint(120, 32);
    maximum = CPoint(CKeyboardBmp::kWidth, 50);
}

void CKeyboardFloater::SetScroll(int16_t offset)
{
    const int width = GetClientRect().Width();
    // The scroll is limited to keep the picture covering the client. For a client 200 wide the
    // limit is (338 - 100) / 9 = 26 keys either way.
    const int limit = (kPictureMiddle - width / 2) / kKeyWidth;
    scroll_ = static_cast<int16_t>(std::min(std::max<int>(offset, -limit), limit));
    const CRect client = GetClientRect();
    // The picture's left edge is the client's middle minus 338, plus 9 pixels per step. With
    // client left 0, width 200 and scroll 7, that is 100 + 63 - 338 = -175.
    keyboard_->MoveTo(
        CPoint(static_cast<int16_t>(client.left + width / 2 + kKeyWidth * scroll_ - kPictureMiddle), client.top));
}

void CKeyboardFloater::LayoutRootView()
{
    CFloaterWindow::LayoutRootView();
    // The scroll is clamped again on each layout because its allowed range depends on the client
    // width.
    SetScroll(scroll_);
    const CRect client = GetClientRect();
    for (size_t i = 0; i < kScrollButtons.size(); ++i) {
        const int left = client.left + kScrollButtons[i].x;
        const int top = client.top + kButtonTop;
        scrollButtons_[i]->SetFrame(CRect(left, top, left + kScrollButtonWidth, top + kButtonHeight));
    }
    const int top = client.top + kButtonTop;
    drone_->SetFrame(CRect(client.left + kDroneX, top, client.left + kDroneX + kModeButtonWidth, top + kButtonHeight));
    repeat_->SetFrame(
        CRect(client.left + kRepeatX, top, client.left + kRepeatX + kModeButtonWidth, top + kButtonHeight));
}
