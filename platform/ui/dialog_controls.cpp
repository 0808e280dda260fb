#include "platform/ui/dialog_controls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QValidator>
#include <algorithm>

#include "platform/qt/qt_text.h"

// Decides what typing may do to the edit's text, by comparing the new text with the text the
// edit held before (m_accepted): a digits-only edit may not gain a character other than a
// digit, and a limited edit may not grow beyond its limit. Comparing with the old text, rather
// than judging the new one alone, lets the user shorten or fix a text the program put there.
class DialogEdit::InputValidator : public QValidator {
public:
    InputValidator(bool digitsOnly, QLineEdit* edit) : QValidator(edit), m_digitsOnly(digitsOnly) {
        QObject::connect(edit, &QLineEdit::textChanged, this,
                         [this](const QString& text) { m_accepted = text; });
    }

    State validate(QString& input, int&) const override {
        if (m_digitsOnly && NonDigits(input) > NonDigits(m_accepted)) return Invalid;
        if (m_limit > 0 && input.size() > m_limit && input.size() > m_accepted.size()) {
            return Invalid;
        }
        return Acceptable;
    }

    int m_limit = 0;

private:
    static qsizetype NonDigits(const QString& text) {
        return std::count_if(text.begin(), text.end(),
                             [](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); });
    }

    bool m_digitsOnly;
    QString m_accepted;
};

DialogEdit::DialogEdit(bool digitsOnly, QWidget* parent)
    : QLineEdit(parent), m_validator(new InputValidator(digitsOnly, this)) {
    setValidator(m_validator);
}

void DialogEdit::SetLimitText(int limit) { m_validator->m_limit = std::max(limit, 0); }
int DialogEdit::GetLimitText() const { return m_validator->m_limit; }

namespace {

// A group box drawn as dialogs draw them: an etched frame whose top line runs through the
// middle of the caption, the caption a little in from the left edge. (Qt's own styles put the
// caption above the frame, which takes a line the templates did not plan for.)
class DialogGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (title().isEmpty()) return;
        // The caption starts one average character in, with a blank's room on each side.
        const int gap = metrics.horizontalAdvance(QLatin1Char(' ')) / 2;
        const QRect caption(metrics.averageCharWidth() - gap, 0,
                            metrics.horizontalAdvance(title()) + 2 * gap, metrics.height());
        painter.fillRect(caption, palette().window());
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
    }
};

Qt::Alignment TextAlignment(DWORD align) {
    switch (align) {
        case ES_CENTER: return Qt::AlignHCenter;  // SS_CENTER has the same value
        case ES_RIGHT: return Qt::AlignRight;     // and SS_RIGHT
        default: return Qt::AlignLeft;
    }
}

QWidget* MakeWidget(const DialogControl& c, QWidget* parent, const DialogIconProvider& icons,
                    const std::function<void(int)>& onClick) {
    const QString text = ToQString(c.text);
    const int id = c.id;
    switch (c.kind) {
        case ControlKind::DefPushButton:
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, parent);
            button->setDefault(c.kind == ControlKind::DefPushButton);
            QObject::connect(button, &QPushButton::clicked, parent, [onClick, id] { onClick(id); });
            return button;
        }
        case ControlKind::AutoCheckBox: {
            auto* box = new QCheckBox(text, parent);
            QObject::connect(box, &QCheckBox::clicked, parent, [onClick, id] { onClick(id); });
            return box;
        }
        case ControlKind::Edit: {
            auto* edit = new DialogEdit((c.style & ES_NUMBER) != 0, parent);
            edit->setFrame((c.style & WS_BORDER) != 0);
            edit->setAlignment(TextAlignment(c.style & ES_ALIGN_MASK) | Qt::AlignVCenter);
            edit->setText(text);
            return edit;
        }
        case ControlKind::Static: {
            auto* label = new QLabel(text, parent);
            label->setTextFormat(Qt::PlainText);  // "<- (L/T)" is text, not markup
            label->setAlignment(TextAlignment(c.style & SS_TYPE_MASK) | Qt::AlignTop);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            return label;
        }
        case ControlKind::GroupBox: {
            auto* group = new DialogGroupBox(text, parent);
            // Only a frame: the controls inside are its siblings and take the clicks.
            group->setAttribute(Qt::WA_TransparentForMouseEvents);
            group->setFocusPolicy(Qt::NoFocus);
            return group;
        }
        case ControlKind::Icon: {
            auto* label = new QLabel(parent);
            label->setAttribute(Qt::WA_TransparentForMouseEvents);
            const QIcon icon = icons ? icons(c.iconId) : QIcon();
            if (!icon.isNull()) label->setPixmap(icon.pixmap(QSize(32, 32)));
            return label;
        }
    }
    return nullptr;
}

}  // namespace

QWidget* CreateDialogControl(const DialogControl& control, const RECT& rect, QWidget* parent,
                             const DialogIconProvider& icons,
                             const std::function<void(int id)>& onClick) {
    QWidget* widget = MakeWidget(control, parent, icons, onClick);
    if (widget == nullptr) return nullptr;
    if (control.kind == ControlKind::Icon) {
        // An icon control takes the size of its icon, the standard 32 x 32 pixels.
        widget->setGeometry(rect.left, rect.top, 32, 32);
    } else if (control.kind == ControlKind::AutoCheckBox) {
        // A check box lower than the style's check mark grows about its middle to fit it, so
        // the mark is never cut off.
        const int mark = widget->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget);
        const int height = std::max(rect.bottom - rect.top, mark);
        const int top = (rect.top + rect.bottom - height) / 2;
        widget->setGeometry(rect.left, top, rect.right - rect.left, height);
    } else {
        widget->setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    }
    const bool tabStop = (control.style & WS_TABSTOP) != 0;
    if (widget->focusPolicy() != Qt::NoFocus) {
        widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    widget->setVisible((control.style & WS_VISIBLE) != 0);
    return widget;
}
