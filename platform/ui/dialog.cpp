/*
 * Builds a window from a dialog template, runs it modally and turns its buttons and keys into
 * commands. DoModal creates the window, lets OnInitDialog fill the controls, runs the event loop
 * and destroys the window. Clicks, Enter, Escape and the close button meet in one function that
 * sends the owner CN_COMMAND; the handlers there decide whether the run ends. The pointer m_window
 * is the shared state: it is set only during a run, and field exchange, control lookup and
 * EndDialog depend on it.
 */
#include "platform/ui/dialog.h"

#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>
#include <cassert>
#include <utility>
#include <vector>

#include "platform/framework/resources.h"
#include "platform/qt/qt_text.h"
#include "platform/ui/data_exchange.h"
#include "platform/ui/dialog_controls.h"
#include "platform/ui/dialog_font.h"

namespace {

// Made on the first call, so a provider can be set even while static objects of other files are
// being constructed.
DialogIconProvider& IconProvider() {
    static DialogIconProvider provider;
    return provider;
}

Qt::WindowFlags WindowFlagsOf(DWORD style) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint;
    // WS_CAPTION covers more than one bit, one of them WS_BORDER, so a border alone must not bring
    // a title bar.
    if ((style & WS_CAPTION) == WS_CAPTION) flags |= Qt::WindowTitleHint;
    if ((style & WS_SYSMENU) != 0) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

}  // namespace

// Icons are looked up while a window is being built, so a new provider takes effect from the next
// DoModal on.
DialogIconProvider SetDialogIconProvider(DialogIconProvider provider) {
    return std::exchange(IconProvider(), std::move(provider));
}

// The window of one modal run: a fixed-size QDialog whose controls sit at the pixel places of
// their dialog units. Its buttons and keys become commands of the owning CDialog.
class CDialog::Window : public QDialog {
public:
    Window(CDialog& owner, const DialogTemplate& t, QWidget* parent)
        : QDialog(parent, WindowFlagsOf(t.style)), m_owner(owner) {
        setWindowTitle(ToQString(t.caption));
        setFont(DialogFont(t.fontFace, t.pointSize));
        // Must follow setFont: the client size and the control places below are scaled by the
        // units of this font.
        m_units = GetDialogBaseUnits(font());
        const RECT client = MapDialogRect(RECT{0, 0, t.cx, t.cy}, m_units);
        setFixedSize(client.right, client.bottom);

        const auto command = [this](int id) { Command(id); };
        QWidget* previousStop = nullptr;
        for (const DialogControl& c : t.controls) {
            // Maps edges, not sizes: x 10 with cx 50 maps 10 and 60, so a neighbour starting at 60
            // gets the same pixel edge whatever the rounding.
            const RECT rect = MapDialogRect(RECT{c.x, c.y, c.x + c.cx, c.y + c.cy}, m_units);
            QWidget* widget = CreateDialogControl(c, rect, this, IconProvider(), command);
            assert(widget != nullptr && "a dialog template holds a control of an unknown kind");
            if (widget == nullptr) continue;
            m_controls.emplace_back(c.id, widget);
            if (c.kind == ControlKind::DefPushButton) m_defaultId = c.id;
            // Labels and frames may carry WS_TABSTOP but cannot take the focus. The rest chain in
            // template order: A, B, C links A to B, then B to C.
            if ((c.style & WS_TABSTOP) != 0 && widget->focusPolicy() != Qt::NoFocus) {
                if (previousStop != nullptr) {
                    QWidget::setTabOrder(previousStop, widget);
                } else {
                    m_firstTabStop = widget;
                }
                previousStop = widget;
            }
        }
    }

    QWidget* Control(int id) const {
        for (const auto& [controlId, widget] : m_controls) {
            if (controlId == id) return widget;
        }
        return nullptr;
    }

    QWidget* FirstTabStop() const { return m_firstTabStop; }
    DialogBaseUnits Units() const { return m_units; }

    // The button's command, as its click sends it.
    void Command(int id) { m_owner.OnCmdMsg(static_cast<UINT>(id), CN_COMMAND); }

    // Ends the run; QDialog::done, not the overridden accept or reject.
    void End(int result) { QDialog::done(result); }

    // Escape and the close button come here.
    void reject() override { Command(IDCANCEL); }
    void accept() override { Command(IDOK); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // A focused push button takes Enter itself; from anywhere else Enter is the default
        // push button's command, at once (QDialog would animate a click first).
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The keypad's Enter arrives with KeypadModifier set; masked out, it counts as plain
        // Enter, while Ctrl+Enter still goes on to QDialog.
        const auto mods = event->modifiers() & ~Qt::KeypadModifier;
        if (enter && mods == Qt::NoModifier) {
            event->accept();
            Command(m_defaultId);
            return;
        }
        QDialog::keyPressEvent(event);
    }

private:
    CDialog& m_owner;
    DialogBaseUnits m_units{};
    // In template order, so a search finds the first of repeated ids; the widgets belong to the
    // window.
    std::vector<std::pair<int, QWidget*>> m_controls;
    QWidget* m_firstTabStop = nullptr;
    int m_defaultId = IDOK;
};

CDialog::CDialog(UINT templateId, QWidget* parent)
    : m_byId(true), m_templateId(templateId), m_template(nullptr), m_parent(parent) {}

CDialog::CDialog(const DialogTemplate* dialogTemplate, QWidget* parent)
    : m_byId(false), m_templateId(0), m_template(dialogTemplate), m_parent(parent) {}

// Defined here because the unique_ptr can delete a Window only where that class is complete.
CDialog::~CDialog() = default;

const MessageMap* CDialog::GetMessageMap() const {
    static constexpr MessageEntry kEntries[] = {
        OnCommand<&CDialog::OnOK>(IDOK),
        OnCommand<&CDialog::OnCancel>(IDCANCEL),
    };
    static const MessageMap map{CCmdTarget::GetMessageMap(), kEntries};
    return &map;
}

const DialogTemplate* CDialog::GetTemplate() const {
    return m_byId ? FindDialogTemplate(m_templateId) : m_template;
}

int CDialog::DoModal() {
    const DialogTemplate* dialogTemplate = GetTemplate();
    assert(dialogTemplate != nullptr && "the resource module lists no template with that id");
    assert(m_window == nullptr && "the dialog is running already");
    if (dialogTemplate == nullptr || m_window != nullptr) return -1;

    QWidget* parent = m_parent;
    if (parent == nullptr && QApplication::activeWindow() != nullptr) {
        parent = QApplication::activeWindow()->window();
    }
    m_window = std::make_unique<Window>(*this, *dialogTemplate, parent);
    m_window->setModal(true);
    // Needs m_window set already: UpdateData and GetDlgItem reach the controls through it.
    if (OnInitDialog() && m_window->FirstTabStop() != nullptr) {
        QWidget* first = m_window->FirstTabStop();
        first->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
    }
    const int result = m_window->exec();
    m_window.reset();
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
    assert(m_window != nullptr && "UpdateData needs the dialog's window");
    if (m_window == nullptr) return FALSE;
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(&dx);
    return dx.Failed() ? FALSE : TRUE;
}

void CDialog::EndDialog(int result) {
    // Hides the window and stops its loop; DoModal destroys it only after the calling handler has
    // returned, so that handler may still read controls.
    if (m_window != nullptr) m_window->End(result);
}

void CDialog::OnOK() {
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

QWidget* CDialog::GetDlgItem(int id) const {
    return m_window != nullptr ? m_window->Control(id) : nullptr;
}

QDialog* CDialog::GetDialogWindow() const { return m_window.get(); }

DialogBaseUnits CDialog::GetBaseUnits() const {
    // Zeros outside a run, so a caller must not divide by them unchecked.
    return m_window != nullptr ? m_window->Units() : DialogBaseUnits{0, 0};
}
