#pragma once
// The user of modal calls. A headless process has no one to click, so message boxes, file, colour and print
// dialogs and popup menus take their answers from a script that a test or a host program sets beforehand, one queue
// per kind of call, oldest answer first. A call whose queue is empty gets the platform's "cancelled" answer at
// once: IDCANCEL from a message box or dialog, no command from a popup menu. No modal call ever waits.
// Every call is also recorded (what it asked), so that tests can check the question as well as the answer.
#include <optional>
#include <string>
#include <vector>

#include "platform/afx/CString.h"
#include "platform/afx/wnd/WndTypes.h"

namespace platform {

enum class ModalKind { messageBox, fileDialog, colorDialog, popupMenu, dialog, printDialog };

struct ModalAnswer {
    int nResult = IDOK;  // the button (IDOK, IDYES, IDCANCEL, ...); for popup menus unused
    UINT nCommand = 0;   // popup menus: the command chosen; print dialogs: the options ticked (PD_*)
    CString strPath;     // file dialogs: the file chosen; print dialogs: the printer (empty: the default one)
    COLORREF crColor = 0;
};

class ScriptedUser {
public:
    static void AnswerMessageBox(int nButton) { Push(ModalKind::messageBox, ModalAnswer{nButton, 0, {}, 0}); }
    static void AnswerFileDialog(LPCTSTR lpszPath) { Push(ModalKind::fileDialog, ModalAnswer{IDOK, 0, lpszPath, 0}); }
    static void AnswerColorDialog(COLORREF crColor) { Push(ModalKind::colorDialog, ModalAnswer{IDOK, 0, {}, crColor}); }
    // Dialogs: the command the user gives (IDOK, IDCANCEL or a button's id); one answer per command.
    static void AnswerDialog(int nCommand) { Push(ModalKind::dialog, ModalAnswer{nCommand, 0, {}, 0}); }
    // Print dialogs: the printer chosen (null or empty: the default printer) and the options the user ticks
    // (PD_PRINTTOFILE, ...).
    static void AnswerPrintDialog(LPCTSTR lpszPrinter = nullptr, UINT nFlags = 0)
    {
        Push(ModalKind::printDialog, ModalAnswer{IDOK, nFlags, lpszPrinter, 0});
    }
    static void ChooseMenuCommand(UINT nCommand) { Push(ModalKind::popupMenu, ModalAnswer{IDOK, nCommand, {}, 0}); }
    // An explicit cancel of the next call of the kind.
    static void Cancel(ModalKind kind) { Push(kind, ModalAnswer{IDCANCEL, 0, {}, 0}); }
    static void Push(ModalKind kind, const ModalAnswer& answer);

    // The oldest answer for the kind, taken out of the script; none when the script has none.
    static std::optional<ModalAnswer> Take(ModalKind kind);
    // Notes what a modal call asked ("MessageBox: text | caption | type").
    static void Record(const std::string& strQuestion);
    // What the modal calls asked so far, oldest first.
    static std::vector<std::string> Questions();
    // Forgets every answer and every question.
    static void Reset();
};

}  // namespace platform
