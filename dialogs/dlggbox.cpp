/*
 * Runs the settings dialog on one graph box. Values go from the box into the inherited members,
 * between members and controls through DoDataExchange in either direction, and back into the box
 * once the modal loop ends.
 */
#include "dialogs/dlggbox.h"

#include "platform/ui/data_exchange.h"

CDlgGBox::CDlgGBox(QWidget* parent) : CDialog(IDD_GBOX, parent) {}

CDlgGBox::~CDlgGBox() = default;

const MessageMap* CDlgGBox::GetMessageMap() const {
    // Built once, on the first call, and chained to CDialog's map, where messages without an entry
    // here are looked up.
    static const MessageMap map{CDialog::GetMessageMap(), {}};
    return &map;
}

void CDlgGBox::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_PCT_BOTTOM, m_pctBottom);
    // Each check directly follows the exchange of its own field, as MFC requires, so that a
    // failure points to that control.
    DDV_MinMaxInt(pDX, m_pctBottom, 1, 100);
    DDX_Text(pDX, IDC_PCT_RIGHT, m_pctRight);
    DDV_MinMaxInt(pDX, m_pctRight, 1, 100);
    DDX_Text(pDX, IDC_PCT_LEFT, m_pctLeft);
    DDV_MinMaxInt(pDX, m_pctLeft, 1, 100);
    DDX_Text(pDX, IDC_PCT_TOP, m_pctTop);
    DDV_MinMaxInt(pDX, m_pctTop, 1, 100);
    DDX_Text(pDX, IDC_WORLD_XMAX, m_worldXMax);
    DDX_Text(pDX, IDC_WORLD_XMIN, m_worldXMin);
    DDX_Text(pDX, IDC_WORLD_YMAX, m_worldYMax);
    DDX_Text(pDX, IDC_WORLD_YMIN, m_worldYMin);
    DDX_Text(pDX, IDC_TITLE_TEXT, m_titleText);
    DDV_MaxChars(pDX, m_titleText, kTitleChars);
    DDX_Check(pDX, IDC_CHECK_VISIBLE, m_checkVisible);
    DDX_Check(pDX, IDC_CHECK_FAT_BORDER, m_checkFatBorder);
    DDX_Check(pDX, IDC_CHECK_SHOW_LABELS, m_checkShowLabels);
    DDX_Check(pDX, IDC_CHECK_SHOW_TICKS, m_checkShowTicks);
    DDX_Text(pDX, IDC_TICK_X_DIGITS, m_tickXDigits);
    DDX_Text(pDX, IDC_TICK_Y_DIGITS, m_tickYDigits);
    DDX_Text(pDX, IDC_TICK_X_NUMBER, m_tickXNumber);
    DDX_Text(pDX, IDC_TICK_Y_NUMBER, m_tickYNumber);
    DDX_Text(pDX, IDC_TICK_X_WIDTH, m_tickXWidth);
    DDX_Text(pDX, IDC_TICK_Y_WIDTH, m_tickYWidth);
    DDX_Check(pDX, IDC_CHECK_ROUND_SCALES, m_checkRoundScales);
}

void CDlgGBox::OnOK() {
    UpdateData(TRUE);
    CDialog::OnOK();
}

// box must not be null and must outlive the modal loop; it is not written until StoreToBox.
void CDlgGBox::EditBox(GBox* box) {
    LoadFromBox(*box);
    DoModal();
    StoreToBox(box);
}
