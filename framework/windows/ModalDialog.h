#pragma once

#include "framework/windows/ABCWindow.h"

#include <string>

namespace NSHarrowen {

// What a modal dialog needs of its default and cancel buttons; the push
// button view implements it.
class IDialogButton {
public:
    virtual ~IDialogButton() = default;
    // Shows or hides the default button's heavier frame.
    virtual void SetDefaultLook(bool isDefault) = 0;
    // Acts as if the user clicked the button.
    virtual void Click() = 0;
};

// A dialog window owned by another window (or the main frame), laid out by
// hand or from a dialog template, run by RunModal. Frame style 1 adds
// context help to the caption.
class CModalDialog : public CABCWindow {
public:
    CModalDialog(const std::string& title, int frameStyle = 0);
    CModalDialog(CABCWindow* owner, const std::string& title, int frameStyle = 0);
    CModalDialog(int32_t templateId, int frameStyle = 0);
    CModalDialog(CABCWindow* owner, int32_t templateId, int frameStyle = 0);
    ~CModalDialog() override;

    // Opens with the keyboard focus on the first control of the focus order,
    // unless the dialog gave it to one of its own already.
    void Open(const CRect& windowRect) override;
    // Closed is done: the dialog goes from the screen and the other windows
    // take input again at once, not only when the idle step deletes it.
    void Close() override;
    void DoCommand(const CKeyEvent& event) override;
    bool IsListedInWindowMenu() const override { return false; }
    // Whether a quit from outside (a signal, the session's end) ends the
    // dialog's run before the quit asks its questions.
    virtual bool EndsForQuit() const { return true; }
    int GetBorderWidth() const override;
    int GetBorderHeight() const override;

    void SetDefaultButton(IDialogButton* button);
    void SetCancelButton(IDialogButton* button) { cancelButton_ = button; }
    IDialogButton* GetDefaultButton() const { return defaultButton_; }
    // What Return and Enter press, and so what looks the default: the push
    // button with the focus, else the default button.
    IDialogButton* GetReturnButton() const;
    IDialogButton* GetCancelButton() const { return cancelButton_; }

    // The window that had the keys when the dialog was made: it has them
    // again once the dialog closes.
    platform::WindowHandle GetKeysBefore() const { return keysBefore_; }

    void SetSavedStayOnTop(bool value) { savedStayOnTop_ = value; }

private:
    void Create(platform::WindowHandle owner, const std::string& title, int frameStyle);
    void FromTemplate(CABCWindow* owner, int32_t templateId, int frameStyle);
    void DisableOthers();
    void EnableOthers();

    IDialogButton* defaultButton_ = nullptr;
    IDialogButton* cancelButton_ = nullptr;
    platform::WindowHandle keysBefore_ = 0;
    bool savedStayOnTop_ = false;
    bool disabledOthers_ = false;
};

// Runs the dialog until its window is gone (Close marks it; the idle step
// deletes it). The dialog must not be used after RunModal returns.
void RunModal(CModalDialog* dialog);

// Holds a dialog made for one modal run until the run has closed it. A
// dialog whose setting up, opening or run fails on the way is deleted as the
// failure passes: it never outlives the answer it writes to.
class CModalRun {
public:
    explicit CModalRun(CModalDialog* dialog) : dialog_(dialog) { }
    ~CModalRun();
    CModalRun(const CModalRun&) = delete;
    CModalRun& operator=(const CModalRun&) = delete;

    // Opens the dialog at windowRect and runs it.
    void Run(const CRect& windowRect);
    // Centres the dialog over the main frame, opens and runs it.
    void RunCentred();
    // Runs the dialog, opened already.
    void RunOpened();
    // Hands the dialog on (opened): its run is the taker's.
    CModalDialog* Release();

private:
    CModalDialog* dialog_;
};

} // namespace NSHarrowen
