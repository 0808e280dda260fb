#pragma once
// CDialog: a modal dialog built from a dialog template. The dialog object outlives its window:
// DoModal builds the window, fills the controls from the members through DoDataExchange, runs
// the window's own event loop (the caller's windows go on painting) and destroys the window
// again; the members keep what the run left in them.
//
//   class CAboutDlg : public CDialog {
//   public:
//       CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
//   };
//   CAboutDlg().DoModal();
//
// Commands of the window's buttons (a click, Enter, Escape, the close button) are offered to
// the dialog's message map; the base map sends IDOK to OnOK and IDCANCEL to OnCancel. Enter
// presses the push button that has the focus, otherwise the default push button, otherwise
// IDOK; Escape and the close button are IDCANCEL.

#include <functional>
#include <memory>

#include "platform/framework/cmdtarget.h"
#include "platform/framework/dialog_template.h"

class CDataExchange;
class QDialog;
class QIcon;
class QWidget;

// Looks up the icon resource of an Icon control. Controls whose icon it does not know (an
// empty QIcon), or all of them when there is no provider, show nothing.
using DialogIconProvider = std::function<QIcon(int iconId)>;

// Puts provider in place and returns the one it replaces.
DialogIconProvider SetDialogIconProvider(DialogIconProvider provider);

class CDialog : public CCmdTarget {
public:
    // The dialog of the template the resource module lists under templateId, or of the template
    // given; either must outlive the dialog. The module's template is looked up whenever it is
    // needed (FindDialogTemplate), so a dialog may be made before the program has handed its
    // resources over. parent owns the window and centres it; without one the active window
    // does, if any.
    explicit CDialog(UINT templateId, QWidget* parent = nullptr);
    explicit CDialog(const DialogTemplate* dialogTemplate, QWidget* parent = nullptr);
    ~CDialog() override;

    // Runs the dialog modally and returns what EndDialog was given: IDOK or IDCANCEL for the
    // standard buttons (0 if the window was only hidden). Returns -1, with no window shown,
    // when there is no template.
    virtual int DoModal();

    // Exchanges the members with the controls: save TRUE reads the controls into the members
    // with their checks, FALSE fills the controls from the members. Returns FALSE when a field
    // failed (the user has been told, and that field has the focus); the fields before it are
    // exchanged, the others not. Only while the window exists.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    // Ends the modal run with result; DoModal returns it.
    void EndDialog(int result);

    // While the window exists: the control with this id (the first, when ids repeat), or null.
    QWidget* GetDlgItem(int id) const;
    // The window while the dialog runs, null before and after.
    QDialog* GetDialogWindow() const;
    // The pixel size of the dialog units of the running window.
    DialogBaseUnits GetBaseUnits() const;
    // The template given, or the one the resource module lists under the id; null for none.
    const DialogTemplate* GetTemplate() const;

    const MessageMap* GetMessageMap() const override;

protected:
    // Runs as the window starts, before it shows: fills the controls (UpdateData(FALSE)).
    // Returns TRUE to give the focus to the first tab stop; FALSE when it set the focus itself.
    virtual BOOL OnInitDialog();

    // Moves the members to and from the controls (see CDataExchange). The base has no data.
    virtual void DoDataExchange(CDataExchange* pDX);

    // IDOK: saves with checks, and ends the run with IDOK only when that succeeded.
    virtual void OnOK();
    // IDCANCEL: ends the run with IDCANCEL, without an exchange.
    virtual void OnCancel();

private:
    class Window;

    bool m_byId;
    UINT m_templateId;
    const DialogTemplate* m_template;  // when not by id
    QWidget* m_parent;
    std::unique_ptr<Window> m_window;
};
