// Editing as a person does it: characters typed on the keyboard, the Edit
// menu opened on the menu bar, Ctrl keys; what the edit then holds, what the
// clipboard holds, what the screen shows.
#include "tests/framework/WindowTestFixture.h"

#include "framework/menus/Menu.h"
#include "framework/menus/MenuBar.h"
#include "framework/controls/TextEditView.h"
#include "platform/host/HostClipboard.h"
#include "platform/input/Keys.h"
#include "tests/support/PopupMenuRecorder.h"
#include "platform/menus/MenuWindows.h"

#include <string>
#include <vector>

using namespace NSHarrowen;

namespace {

// FindCommand looks items up by these values, so each one names a single menu item here.
enum : uint32_t { kClose = 102, kCut = 202, kCopy = 203, kPaste = 204, kClear = 205 };

// Only label, command and accelerator letter are set; the letter is what Ctrl plus that key
// triggers, as Ctrl+W does for Close in the last test.
CMenuItemRecord Item(const char* label, uint32_t command, char accelerator)
{
    CMenuItemRecord item;
    item.label = label;
    item.command = command;
    item.accelerator = accelerator;
    return item;
}

// A program with File > Close and the Edit menu; the commands that reach it
// are recorded.
class CEditingApp : public CApplication {
public:
    CEditingApp() : CApplication("Editing")
    {
        SetStandardCommands({kClose, kCut, kCopy, kPaste, kClear});
        file_.SetTitle("File", 'F');
        file_.AppendItemRecord(Item("Close", kClose, 'W'));
        edit_.SetTitle("Edit", 'E');
        edit_.AppendItemRecord(Item("Cut", kCut, 'X'));
        edit_.AppendItemRecord(Item("Copy", kCopy, 'C'));
        edit_.AppendItemRecord(Item("Paste", kPaste, 'V'));
        edit_.AppendItemRecord(Item("Clear", kClear, 0));
        // File is appended before Edit, so ChooseFromMenu's title index 0 is File and 1 is Edit.
        bar_.AppendMenu(&file_);
        bar_.AppendMenu(&edit_);
        bar_.LeaveModal();
    }
    CMenuBar* GetMenuBar() override { return &bar_; }
    // Close is the only command this method sets, enabled just while a document window is active.
    void UpdateMenus(CMenuBar* bar) override { bar->SetCommandEnabled(kClose, GetActiveDocumentWindow() != nullptr); }
    // Each command that reaches the program is recorded before the base handling; the tests expect
    // the list empty, showing the edit or window took the command first.
    void HandleMenuSelect(CMenu* menu, uint32_t command) override
    {
        commands.push_back(command);
        CApplication::HandleMenuSelect(menu, command);
    }
    bool IsEnabled(uint32_t command)
    {
        CMenu* menu = nullptr;
        int index = 0;
        // The && reads menu only after FindCommand reports success; a command not on the bar
        // counts as disabled.
        return bar_.FindCommand(command, menu, index) && !menu->GetItem(index).disabled;
    }

    std::vector<uint32_t> commands;

private:
    CMenu file_;
    CMenu edit_;
    CMenuBar bar_;
};

// A document with one edit whose notifications its window lets happen.
class CNotesWindow : public CDocumentWindow {
public:
    explicit CNotesWindow(int32_t maxLength) : CDocumentWindow(2, "Notes")
    {
        // maxLength is the byte limit the limit test sets to 4. The frame (10,10)-(210,36) holds
        // the point (100,22) that OpenNotes clicks to give the edit focus.
        edit = new CSingleLineTextEditView(GetRootView(), maxLength, 50);
        edit->SetFrame(CRect(10, 10, 210, 36));
    }
    void ReceiveNotifications() override
    {
        CEditNotification record;
        // Queued edit notifications are drained and processed in queue order before the base class
        // runs.
        while (edit->TakeNotification(record))
            edit->ProcessNotification(record);
        CDocumentWindow::ReceiveNotifications();
    }
    CSingleLineTextEditView* edit;
};

class EditingPath : public ::testing::Test {
protected:
    void SetUp() override
    {
        app = std::make_unique<CEditingApp>();
        const platform::WindowHandle frame = app->CreateFrameWindow();
        platform::MoveWindow(frame, {0, 0, 800, 600}, true);
        platform::ShowWindow(frame, platform::ShowCommand::Show);
        app->InstallMenuBar();
        Host().SetApplicationFocus(true);
        Pump();
        // The clipboard is emptied after opening, so each test starts with nothing to paste.
        OpenNotes(64);
        platform::ClipboardSetText("");
    }
    void TearDown() override
    {
        // Deleting window 0 each time relies on deletion taking it off the window list, or the
        // loop never ends. The windows go before app.reset() destroys the program.
        while (CountWindows() > 0)
            delete GetWindowAt(0);
        app.reset();
    }

    platform::HeadlessHost& Host() { return desktop.Host(); }
    void Pump() { app->PumpWaiting(100000); }

    void OpenNotes(int32_t maxLength)
    {
        notes = new CNotesWindow(maxLength);
        notes->Open(notes->GetRectForContentSize(220, 60));
        Pump();
        Host().Click(platform::ClientToScreen(notes->GetHandle(), {100, 22}));
        Pump();
    }
    void Type(const std::u32string& text)
    {
        // Each character is pumped on its own, so the edit handles it before the next arrives.
        for (char32_t c : text) {
            Host().TypeCharacter(c);
            Pump();
        }
    }
    // A key with the modifiers held, as the keyboard gives it.
    void Key(uint32_t key, std::vector<uint32_t> held = {})
    {
        // Modifiers go down first and come up in reverse order after the key. A pump follows the
        // press and another follows the releases, as a keyboard would deliver them.
        for (uint32_t m : held)
            Host().PressKey(m);
        Host().PressKey(key);
        Pump();
        Host().ReleaseKey(key);
        for (auto it = held.rbegin(); it != held.rend(); ++it)
            Host().ReleaseKey(*it);
        Pump();
    }
    // Takes an uppercase letter and counts from kVKLetterA, so 'X' gives kVKLetterA + 23; the
    // letter codes must be consecutive.
    void Ctrl(char letter) { Key(platform::kVKLetterA + static_cast<uint32_t>(letter - 'A'), {platform::kVKControl}); }
    void SelectAll()
    {
        // End, then Shift+Home, selects from the end back to the start: the whole text.
        Key(platform::kVKEnd);
        Key(platform::kVKHome, {platform::kVKShift});
    }
    // Clicks the title of a menu of the bar; the menu answers with `caption`.
    void ChooseFromMenu(int title, const std::string& caption)
    {
        // The recorder answers the popup that opens with `caption`. The click lands 3 pixels
        // inside the title's rect, and at() throws for a title index the bar lacks.
        testsupport::CPopupMenuRecorder popups;
        popups.Answer(caption);
        const platform::WindowHandle bar = platform::FindMenuBarWindow(app->GetFrameHandle());
        const platform::Rect r = platform::MenuBarTitleRects(bar).at(static_cast<size_t>(title));
        Host().Click(platform::ClientToScreen(bar, {r.left + 3, r.top + 3}));
        Pump();
        ASSERT_EQ(popups.ShownMenus().size(), 1u);
    }
    std::string Text() const { return notes->edit->GetText(); }

    testsupport::HeadlessDesktop desktop;
    std::unique_ptr<CEditingApp> app;
    CNotesWindow* notes = nullptr;
};

} // namespace

TEST_F(EditingPath, TypedCharactersAreStoredAsUtf8AndEditedWhole)
{
    Type(U"Naïve é");
    EXPECT_EQ(Text(), "Na\xC3\xAFve \xC3\xA9");
    // Backspace takes both bytes of é, C3 A9, together.
    Key(platform::kVKBackspace);
    EXPECT_EQ(Text(), "Na\xC3\xAFve ");
    Type(U"€");
    Key(platform::kVKLeft);
    Key(platform::kVKBackspace); // the blank before the euro sign
    EXPECT_EQ(Text(), "Na\xC3\xAFve\xE2\x82\xAC");
    // Home, then two Rights, leave the caret after "Na", just before the two-byte ï.
    Key(platform::kVKHome);
    Key(platform::kVKRight);
    Key(platform::kVKRight);
    Key(platform::kVKDelete); // the whole "ï"
    EXPECT_EQ(Text(), "Nave\xE2\x82\xAC");
    Key(platform::kVKLeft, {platform::kVKShift}); // selects "a" whole, back from the caret
    Ctrl('X');
    EXPECT_EQ(platform::ClipboardGetText().value_or(""), "a");
    EXPECT_EQ(Text(), "Nve\xE2\x82\xAC");
}

TEST_F(EditingPath, TheEditMenuFollowsTheSelectionAndItsChoicesReachTheEdit)
{
    Type(U"café");
    SelectAll();
    ChooseFromMenu(1, "Cut");
    // Cut emptied the text, yet Cut and Copy still read as enabled: the bar keeps the states set
    // when the menu opened, while the text was selected.
    EXPECT_TRUE(app->IsEnabled(kCut));
    EXPECT_TRUE(app->IsEnabled(kCopy));
    EXPECT_EQ(Text(), "");
    EXPECT_EQ(platform::ClipboardGetText().value_or(""), "caf\xC3\xA9");
    // Nothing selected now: Cut and Copy are off when the menu opens; the
    // clipboard holds text, so Paste is on.
    ChooseFromMenu(1, "Paste");
    EXPECT_FALSE(app->IsEnabled(kCut));
    EXPECT_TRUE(app->IsEnabled(kPaste));
    // The second Paste appends the same text, so a paste leaves the clipboard's text in place.
    ChooseFromMenu(1, "Paste");
    EXPECT_EQ(Text(),
              "caf\xC3\xA9"
              "caf\xC3\xA9");
    SelectAll();
    ChooseFromMenu(1, "Clear");
    EXPECT_EQ(Text(), "");
    EXPECT_TRUE(app->commands.empty()) << "the edit's commands went past it to the program";
}

TEST_F(EditingPath, CtrlKeysCutCopyAndPasteInTheFocusedEdit)
{
    Type(U"Grüße");
    SelectAll();
    // Ctrl+C copies the five characters as seven bytes; Ctrl+X then cuts the selection that the
    // copy left in place.
    Ctrl('C');
    EXPECT_EQ(platform::ClipboardGetText().value_or(""),
              "Gr\xC3\xBC\xC3\x9F"
              "e");
    Ctrl('X');
    EXPECT_EQ(Text(), "");
    Ctrl('V');
    Ctrl('V');
    EXPECT_EQ(Text(),
              "Gr\xC3\xBC\xC3\x9F"
              "eGr\xC3\xBC\xC3\x9F"
              "e");
    EXPECT_TRUE(app->commands.empty());
}

TEST_F(EditingPath, TypingPastTheLimitBeepsAndNeverCutsACharacter)
{
    delete notes;
    OpenNotes(4);
    // "abc" uses 3 of the 4 bytes allowed.
    Type(U"abc");
    const int beeps = Host().Beeps();
    Type(U"é"); // two bytes where one is left: refused whole
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(Host().Beeps(), beeps + 1);
    // "d" takes the fourth and last byte, and "e" is refused with the second beep.
    Type(U"de");
    EXPECT_EQ(Text(), "abcd");
    EXPECT_EQ(Host().Beeps(), beeps + 2);
}

TEST_F(EditingPath, StoredBytesAreKeptAndShownAsWindows1252WhereTheyAreNotUtf8)
{
    const std::string latin = "\xE9t\xE9 \x80"; // "été €" in Windows-1252
    notes->edit->GiveUpFocus();                 // the program sets texts of edits not being edited
    notes->edit->SetText(latin);
    // UpdateAllWindows and a pump redraw the edit before the capture.
    UpdateAllWindows();
    Pump();
    // GetText returns the stored bytes unchanged, not converted to UTF-8.
    EXPECT_EQ(notes->edit->GetText(), latin);
    const platform::PixelBuffer shown = platform::CaptureWindow(notes->edit->GetHandle());
    notes->edit->SetText("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
    UpdateAllWindows();
    Pump();
    const platform::PixelBuffer utf8 = platform::CaptureWindow(notes->edit->GetHandle());
    ASSERT_EQ(shown.Width(), utf8.Width());
    int differing = 0;
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x)
            differing += shown.At(x, y) != utf8.At(x, y);
    // Both texts must draw identically, pixel for pixel, so bytes that aren't valid UTF-8 are
    // shown as their Windows-1252 characters.
    EXPECT_EQ(differing, 0);
}

TEST_F(EditingPath, TheWindowClosesForTheCloseCommandByMenuAndByCtrlW)
{
    // Close is chosen from title 0, File; Idle lets the closing happen, after which no window is
    // left.
    ChooseFromMenu(0, "Close");
    app->Idle();
    EXPECT_EQ(CountWindows(), 0);
    OpenNotes(10);
    // Ctrl+W reaches Close through its accelerator letter, on a freshly opened window.
    Ctrl('W');
    app->Idle();
    EXPECT_EQ(CountWindows(), 0);
    EXPECT_TRUE(app->commands.empty()) << "the close command went past the window";
}
