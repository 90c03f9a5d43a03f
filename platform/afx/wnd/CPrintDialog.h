#pragma once
// The print and print-setup dialogs of the framework, answered by the scripted user (ScriptedUser.h): the
// printer the script names (the default printer when it names none) and the options it ticks. The dialog asks
// "PrintDialog: print|setup | printer of the device mode given". OK needs an installed printer: a script naming
// none that is installed, or the default printer when there is none, answers IDCANCEL as a cancel does.
//
// On OK the record holds, in new blocks that the dialog frees unless the caller takes them (sets them null):
// hDevMode, the printer's defaults under the settings of the device mode the caller gave (its orientation,
// paper and copies), with the chosen printer's name; hDevNames, its names; and with PD_RETURNDC, hDC, a printer
// context that the caller frees with DeleteDC.
#include "platform/afx/CString.h"
#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/win/DevMode.h"
#include "platform/win/GlobalMemory.h"

class CWnd;

#define PD_ALLPAGES 0x00000000
#define PD_SELECTION 0x00000001
#define PD_PAGENUMS 0x00000002
#define PD_NOSELECTION 0x00000004
#define PD_NOPAGENUMS 0x00000008
#define PD_PRINTTOFILE 0x00000020
#define PD_PRINTSETUP 0x00000040
#define PD_RETURNDC 0x00000100
#define PD_USEDEVMODECOPIES 0x00040000
#define PD_HIDEPRINTTOFILE 0x00100000
// What the user may tick in the dialog (the rest are the caller's).
#define PD_USER_OPTIONS (PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE)

struct PRINTDLG {
    DWORD lStructSize;
    CWnd* hwndOwner;
    HGLOBAL hDevMode;   // a DEVMODE
    HGLOBAL hDevNames;  // a DEVNAMES
    HDC hDC;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
};

// The names of a printer: offsets in characters from the record's start to zero-terminated texts behind it.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;  // DN_DEFAULTPRN when it is the default printer
};
#define DN_DEFAULTPRN 0x0001

class CPrintDialog : public CCmdTarget {
    DECLARE_DYNAMIC(CPrintDialog)
public:
    explicit CPrintDialog(BOOL bPrintSetupOnly,
                          DWORD dwFlags = PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE |
                                          PD_NOSELECTION,
                          CWnd* pParentWnd = nullptr);
    // Frees the blocks the record still holds (not the context).
    ~CPrintDialog() override;

    virtual INT_PTR DoModal();
    // The default printer without asking anyone: its names and settings (and with PD_RETURNDC its context) as
    // an OK of DoModal leaves them; FALSE, the record unchanged, when there is no default printer.
    BOOL GetDefaults();

    // The chosen printer's names and settings (empty or null before an OK).
    CString GetDeviceName() const;
    CString GetDriverName() const;
    CString GetPortName() const;
    LPDEVMODE GetDevMode() const;
    // The context PD_RETURNDC made; null when none.
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // A printer context from hDevMode and hDevNames, kept in the record (the caller frees it).
    HDC CreatePrinterDC();
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }
    int GetCopies() const { return m_pd.nCopies; }
    BOOL PrintAll() const { return !PrintRange() && !PrintSelection(); }
    BOOL PrintRange() const { return (m_pd.Flags & PD_PAGENUMS) != 0; }
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    BOOL PrintToFile() const { return (m_pd.Flags & PD_PRINTTOFILE) != 0; }

    PRINTDLG& m_pd;

private:
    PRINTDLG m_pdActual{};
};

// The framework's default printer settings: the default printer's names and device mode in new blocks (the
// caller frees them with GlobalFree); FALSE when there is no default printer.
BOOL AfxGetPrinterDeviceDefaults(PRINTDLG* pPrintDlg);
