/*
 * Tests the patch window's name box through the editor fixture: each test sets up the typed text
 * and closing key with AnswerNameBox before the call that opens the box, then checks the returned
 * name, the host's beeps and the patch. Setup opens one new patch window, whose patch and view the
 * tests share.
 */
#include "tests/editor/EditorFixture.h"

#include "dialogs/name/NameDialog.h"
#include "editor/patches/PatchManager.h"
#include "editor/windows/PatchView.h"
#include "framework/controls/TextEditView.h"
#include "patch/document/Patch.h"
#include "platform/input/Keys.h"

#include <string>
#include "platform/windows/Window.h"

using namespace NSHarrowen;

namespace editortest {

namespace {

class NamePromptTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        Launch();
        PressCtrl('N');
        Step(100);
        patch = Patches().front();
        view = dynamic_cast<CPatchView*>(patch->GetWindow());
        ASSERT_NE(view, nullptr);
    }
    // Also records in shown the name the box opened with.
    void Answer(const std::u32string& typed, uint32_t finalKey) { AnswerNameBox(typed, finalKey, &shown); }

    CPatch* patch = nullptr;
    CPatchView* view = nullptr;
    std::string shown;
};

} // namespace

TEST_F(NamePromptTest, TypedNamesKeepOnlyNameCharactersAndTheirLength)
{
    struct Case {
        const char* what;
        std::u32string typed;
        std::string name;
        int beeps;
    };
    // Beeps count refused characters: the tilde and the accented letter make 2, and twenty letters
    // against a limit of sixteen make 4.
    const Case cases[] = {
        {"plain", U"Bass Lead 2", "Bass Lead 2", 0},
        {"tilde and letters above the braces", U"A~B\u00e9C|}", "ABC|}", 2},
        {"longer than sixteen", U"ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMNOP", 4},
    };
    for (const Case& c : cases) {
        std::string name = "Old";
        // The host's beep count grows across cases, so only the difference is compared.
        const int beeps = desktop.Host().Beeps();
        // The old name is selected: typing replaces it.
        AnswerNameBox(c.typed, platform::kVKReturn);
        EXPECT_TRUE(view->RunNameDialog("Patch name", name, CPatchView::kNameLength, CPoint(100, 100))) << c.what;
        EXPECT_EQ(name, c.name) << c.what;
        EXPECT_EQ(desktop.Host().Beeps() - beeps, c.beeps) << c.what;
    }
}

TEST_F(NamePromptTest, ThePatchNamePromptShowsTheNameAndSendsOnlyAChange)
{
    // An empty answer keeps the shown name, so the patch stays clean.
    Answer(U"", platform::kVKReturn);
    view->AskPatchName(CPoint(200, 150));
    EXPECT_EQ(shown, "No name");
    EXPECT_EQ(patch->GetName(), "No name");
    EXPECT_FALSE(patch->IsDirty());

    Answer(U"Fat Pad", platform::kVKReturn);
    view->AskPatchName(CPoint(200, 150));
    EXPECT_EQ(patch->GetName(), "Fat Pad");
    // Lets the new title reach the window before its text is read.
    Step(100);
    EXPECT_EQ(platform::GetWindowText(view->GetHandle()), patch->GetTitle());
}

TEST_F(NamePromptTest, EscapeLeavesTheNameAsItWas)
{
    std::string name = "Keep";
    Answer(U"Other", platform::kVKEscape);
    EXPECT_FALSE(view->RunNameDialog("Panel name", name, CPatchView::kNameLength, CPoint(10, 40)));
    EXPECT_EQ(name, "Keep");
}

} // namespace editortest
